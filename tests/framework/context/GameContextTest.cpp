/*
 * Builds a systems object from a registered template and asks the static getters of GameContext
 * for the managers wired into its fields. The tests follow a getter through a filled slot, an
 * empty slot, no context at all and a destroyed manager. The last one loads a scene that brings a
 * second context and checks that the first stays in charge.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "framework/context/ResourceManager.h"
#include "multiplayer/NetworkManager.h"

namespace framework {
namespace {

// A systems object as the game's template builds it: the context and two managers.
engine::GameObject* BuildSystems(const char* name) {
  // The lambda captures the pointer, not the text, so name must outlive the registered template;
  // the callers pass string literals.
  engine::Resources::RegisterTemplate(name, [name] {
    auto* systems = engine::GameObject::Create(name);
    auto* context = systems->AddComponent<GameContext>();
    // The getters read these two fields, so adding a component is not enough: it must also be
    // assigned here. The other slots stay empty, and the empty-slot test relies on that.
    context->networkManager = systems->AddComponent<multiplayer::NetworkManager>();
    context->resourceManager = systems->AddComponent<ResourceManager>();
    return systems;
  });
  return engine::Resources::Instantiate(name);
}

TEST(GameContextTest, GettersAnswerTheWiredManagers) {
  engine::test::TestEngine t;
  engine::GameObject* systems = BuildSystems("Systems");
  EXPECT_EQ(GameContext::Instance(), systems->GetComponent<GameContext>());
  EXPECT_EQ(GameContext::NetworkManager(), systems->GetComponent<multiplayer::NetworkManager>());
  EXPECT_EQ(GameContext::ResourceManager(), systems->GetComponent<ResourceManager>());
  EXPECT_EQ(t.CountLogs(engine::LogType::Error), 0);
}

TEST(GameContextTest, AnEmptySlotLogsTheManagerAndAnswersNull) {
  struct Case {
    const char* manager;
    std::function<const void*()> get;
  } cases[] = {
      {"MusicManager", [] { return static_cast<const void*>(GameContext::MusicManager()); }},
      {"GameSession", [] { return static_cast<const void*>(GameContext::GameSession()); }},
      {"CurrencyManager", [] { return static_cast<const void*>(GameContext::CurrencyManager()); }},
      {"AdManager", [] { return static_cast<const void*>(GameContext::AdManager()); }},
      {"NotificationManager", [] { return static_cast<const void*>(GameContext::NotificationManager()); }},
      {"PlayerProgressService", [] { return static_cast<const void*>(GameContext::PlayerProgress()); }},
      {"CarHunterManager", [] { return static_cast<const void*>(GameContext::CarHunterManager()); }},
      {"DailyQuestModel", [] { return static_cast<const void*>(GameContext::DailyQuestModel()); }},
  };
  // A getter must answer null and log one error both when the context lacks the manager and when
  // there is no context to ask.
  for (bool withContext : {true, false}) {
    engine::test::TestEngine t;
    if (withContext) BuildSystems("Systems");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.manager) + (withContext ? "" : ", no context"));
      // Without this, errors of earlier getters would add to the count of 1 expected below.
      t.ClearLogs();
      EXPECT_EQ(c.get(), nullptr);
      // Fatal on purpose: back() in the next check needs at least one log entry.
      ASSERT_EQ(t.CountLogs(engine::LogType::Error), 1);
      EXPECT_NE(t.Logs().back().text.find(c.manager), std::string::npos) << t.Logs().back().text;
    }
  }
}

TEST(GameContextTest, DestroyedManagerIsNoLongerAnswered) {
  engine::test::TestEngine t;
  engine::GameObject* systems = BuildSystems("Systems");
  engine::Object::Destroy(systems->GetComponent<multiplayer::NetworkManager>());
  // The getter is asked after a step, once the destruction has been carried out.
  t.Step();
  EXPECT_EQ(GameContext::NetworkManager(), nullptr);
  EXPECT_TRUE(t.HasLog("NetworkManager", engine::LogType::Error));
}

TEST(GameContextTest, SecondContextOfALoadedSceneLosesItsComponent) {
  engine::test::TestEngine::Options options;
  options.scenes = {{"InitScene", [](engine::Scene) {}},
                    {"Road", [](engine::Scene) { BuildSystems("RoadSystems"); }}};
  options.boot = true;
  engine::test::TestEngine t(options);
  engine::GameObject* systems = BuildSystems("Systems");
  // Keeps the first context registered across LoadScene; otherwise it would leave with its scene
  // and the one from Road would meet no rival.
  engine::Object::DontDestroyOnLoad(systems);
  auto* network = GameContext::NetworkManager();
  engine::SceneManager::LoadScene("Road");
  t.Step(2);
  engine::GameObject* road = engine::GameObject::Find("RoadSystems");
  // The object itself must survive: the duplicate context is removed as a component, and its
  // neighbours on the object stay.
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->GetComponent<GameContext>(), nullptr);
  EXPECT_EQ(GameContext::Instance(), systems->GetComponent<GameContext>());
  EXPECT_EQ(GameContext::NetworkManager(), network);
}

}  // namespace
}  // namespace framework
