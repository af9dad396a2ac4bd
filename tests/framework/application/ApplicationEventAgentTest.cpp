/*
 * Checks that the preferences reach the disk when the application leaves, and only then. The tests
 * change a value, send a pause, focus or quit notice, and reopen the store from its file to see
 * what a crash would have left. Order matters throughout: components and subscribers must get
 * their notice before the agent saves, so that what they write in it is kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "framework/application/ApplicationEventAgent.h"
#include "framework/startup/Startup.h"

namespace framework {
namespace {

// The framework's start-up on an empty first scene.
engine::test::TestEngine::Options Booted() {
  // The scene does nothing when loaded, so whatever runs comes from the framework's start-up or
  // from the test itself.
  engine::test::TestEngine::Options options;
  options.scenes = {{"InitScene", [](engine::Scene) {}}};
  return options;
}

// The start-up work has to be registered before the engine boots, and a test engine must already
// exist.
void Boot() {
  RegisterStartup();
  engine::Engine::Boot();
}

// Whether the store's file holds the key: what a crash right now would keep.
bool OnDisk(engine::test::TestEngine& t, const char* key) {
  // Closing the store drops what is only in memory, and closing does not save it. After reopening,
  // the answer comes from the file. The store stays reopened, so later reads by the caller see the
  // file's contents too.
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(t.DataPath() / "prefs.db");
  return engine::PlayerPrefs::HasKey(key);
}

// Writes a key in its own pause and focus notices, before the agent's flush.
class LateWriter : public engine::Behaviour {
 public:
  void OnApplicationPause(bool paused) override {
    if (paused) engine::PlayerPrefs::SetInt("written_on_pause", 1);
  }
  void OnApplicationFocus(bool focused) override {
    if (!focused) engine::PlayerPrefs::SetInt("written_on_focus_loss", 1);
  }
};

TEST(ApplicationEventAgentTest, StoreIsFlushedWhenTheAppLeavesWithoutAnySubscriber) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    // Null for quitting, where the component writes nothing.
    const char* writtenByComponent;
  } cases[] = {
      {"background", [] { engine::Application::SetPaused(true); }, "written_on_pause"},
      {"focus lost", [] { engine::Application::SetFocus(false); }, "written_on_focus_loss"},
      {"quit", [] { engine::Application::Quit(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new engine, so a key saved by one way of leaving cannot pass for the next.
    engine::test::TestEngine t(Booted());
    Boot();
    engine::GameObject::Create("writer")->AddComponent<LateWriter>();
    t.Step();
    // Written after the step and just before leaving, so nothing but the leaving can have saved
    // it.
    engine::PlayerPrefs::SetString("coins", "120");
    c.leave();
    t.Step();
    EXPECT_TRUE(OnDisk(t, "coins"));
    if (c.writtenByComponent) {
      EXPECT_TRUE(engine::PlayerPrefs::HasKey(c.writtenByComponent));
    }
  }
}

TEST(ApplicationEventAgentTest, ComingBackSavesNothing) {
  engine::test::TestEngine t(Booted());
  Boot();
  engine::Application::SetPaused(true);
  engine::Application::SetFocus(false);
  // The value is written after both leaving notices, whose flushes therefore miss it. Only the
  // return could save it, and it must not.
  engine::PlayerPrefs::SetString("coins", "120");
  engine::Application::SetPaused(false);
  engine::Application::SetFocus(true);
  EXPECT_FALSE(OnDisk(t, "coins"));
}

TEST(ApplicationEventAgentTest, NoticesAreRaisedBeforeTheFlushAndQuitLast) {
  // The start-up is not booted in this test, yet the agent must exist and pass on the notices.
  engine::test::TestEngine t;
  std::vector<std::string> seen;
  ApplicationEventAgent::OnPause() += [&](bool paused) { seen.push_back(paused ? "pause" : "resume"); };
  ApplicationEventAgent::OnFocus() += [&](bool focused) { seen.push_back(focused ? "focus" : "blur"); };
  ApplicationEventAgent::OnQuit() += [&] {
    seen.push_back("quit");
    // Written inside the quit notice itself. It is found on disk only if the flush comes after the
    // subscribers.
    engine::PlayerPrefs::SetInt("last_words", 1);
  };
  ASSERT_NE(ApplicationEventAgent::Instance(), nullptr);
  engine::Application::SetFocus(false);
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  engine::Application::SetFocus(true);
  engine::Application::Quit();
  t.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
  EXPECT_TRUE(OnDisk(t, "last_words"));
}

}  // namespace
}  // namespace framework
