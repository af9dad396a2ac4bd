/*
 * Checks the full-screen fade: its alpha over time, the notices it sends to receivers, the
 * callbacks of its callers, its background colour and its loading indicator. A fade request
 * creates the fade from its template if needed, interrupts a running job, then either finishes
 * within the call or continues over frames. The fixture records notices and callbacks in one
 * journal, so the tests can compare their relative order. The last tests use their own engine, to
 * try thresholds with and without the template and to follow the receiver list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/application/PauseManager.h"
#include "framework/panels/FadeJob.h"
#include "framework/panels/ServiceFade.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/ServiceTemplates.h"

namespace framework {
namespace {

// Writes every notice and callback into one journal, in order.
struct Journal : IFadeCallbackReceiver {
  std::vector<std::string> entries;
  void OnScreenBeganToGetDark() override { entries.push_back("dark"); }
  void OnScreenBecameFullyVisible() override { entries.push_back("visible"); }
  // The returned callback keeps a pointer to this journal and its own copy of the text, so the
  // journal must outlive the fade that will call it.
  engine::Action<> Note(std::string what) {
    return [this, what] { entries.push_back(what); };
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(entries.begin(), entries.end(), what)); }
};

class ServiceFadeTest : public ::testing::Test {
 protected:
  ServiceFadeTest() {
    ServiceTemplates::Register();
    // The journal is registered by plain pointer and never removed here. A destroyed receiver
    // drops out of the list by itself, as the receiver test at the end shows.
    ServiceFade::AddReceiver(&journal);
  }
  // Usable only once the fade exists, since Instance() is null until a call such as SetAlpha or
  // FadeScreen has created it.
  engine::GameObject* FadeObject() { return ServiceFade::Instance()->gameObject(); }
  float Alpha() { return ServiceFade::Instance()->fade_group()->Alpha(); }

  // Members are built before the constructor body runs, so the engine is up when the templates are
  // registered.
  engine::test::TestEngine t;
  Journal journal;
};

TEST_F(ServiceFadeTest, TemplateStartsInvisibleBeneathTheServiceElements) {
  ServiceFade::ShowLoadingUI();  // before the fade exists: nothing
  EXPECT_EQ(ServiceFade::Instance(), nullptr);
  // Unlike ShowLoadingUI, SetAlpha creates the fade. Setting alpha to zero leaves it inactive and
  // sends no notice.
  ServiceFade::SetAlpha(0.0f);
  ServiceFade* fade = ServiceFade::Instance();
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(fade->gameObject()->ActiveSelf());
  EXPECT_EQ(fade->transform()->Parent(), ServiceContainer::Canvas());
  EXPECT_EQ(fade->transform()->GetSiblingIndex(), 0);
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(ServiceFadeTest, DarkeningRunsAtConstantRealSpeedAndKeepsTheFadeUp) {
  engine::RoutineHandle job = ServiceFade::FadeScreen(1.0f, 0.5f, journal.Note("done"));
  EXPECT_TRUE(job.IsRunning());
  // The multiplier is the speed in alpha per second: a duration of 0.5 s gives 1 / 0.5 = 2. One
  // frame therefore adds twice the unscaled frame time, which the check below measures.
  EXPECT_EQ(ServiceFade::CurrentJob()->multiplier, 2.0f);
  EXPECT_TRUE(FadeObject()->ActiveSelf());
  EXPECT_EQ(journal.entries, std::vector<std::string>({"dark"}));
  // The game's pause does not hold the fade.
  PauseManager::SetPause(true);
  const float before = Alpha();
  t.Step();
  EXPECT_NEAR(Alpha() - before, 2.0f * engine::Time::UnscaledDeltaTime(), 1e-4f);
  t.StepSeconds(0.6);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(FadeObject()->ActiveSelf());
  EXPECT_EQ(journal.entries, std::vector<std::string>({"dark", "done"}));
  // A finished job is cleared, so a later fade has nothing to interrupt.
  EXPECT_EQ(ServiceFade::CurrentJob(), nullptr);
}

TEST_F(ServiceFadeTest, ClearingEndsHiddenThenTellsReceiversThenCallsBack) {
  ServiceFade::FadeScreen(1.0f, 0.0f);
  EXPECT_EQ(Alpha(), 1.0f);
  // Drops the "dark" notice of the instant darkening, leaving only what the clearing fade sends.
  journal.entries.clear();
  // The entry records whether the object was still active when the callback ran, so a plain "done"
  // proves that hiding came first.
  ServiceFade::FadeScreen(0.0f, 0.25f, [this] {
    journal.entries.push_back(FadeObject()->ActiveSelf() ? "done while shown" : "done");
  });
  t.StepSeconds(0.4);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(FadeObject()->ActiveSelf());
  EXPECT_EQ(journal.entries, std::vector<std::string>({"visible", "done"}));
}

TEST_F(ServiceFadeTest, ZeroDurationCompletesWithinTheCall) {
  // The returned handle is false because no routine is left running. The callback has already been
  // called when FadeScreen returns, and no step is needed.
  EXPECT_FALSE(ServiceFade::FadeScreen(1.0f, 0.0f, journal.Note("done")));
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_FALSE(ServiceFade::FadeScreen(0.0f, 0.0f, journal.Note("cleared")));
  EXPECT_FALSE(FadeObject()->ActiveSelf());
  EXPECT_EQ(journal.entries, std::vector<std::string>({"dark", "done", "visible", "cleared"}));
}

TEST_F(ServiceFadeTest, NewFadeInterruptsTheRunningOneAfterItsCallback) {
  ServiceFade::FadeScreen(1.0f, 0.0f);
  ServiceFade::FadeScreen(0.0f, 1.0f, journal.Note("first"));
  // Three frames are only a small part of the one-second fade, so it is still running when the
  // next one starts.
  t.Step(3);
  journal.entries.clear();
  ServiceFade::FadeScreen(1.0f, 1.0f, journal.Note("second"));
  EXPECT_TRUE(t.HasLog("The current dimming operation is interrupted to start a new one.", engine::LogType::Warning));
  // The first fade's callback ran before the second began; its end notice never comes.
  EXPECT_EQ(journal.entries, std::vector<std::string>({"first", "dark"}));
  t.StepSeconds(1.2);
  EXPECT_EQ(journal.entries, std::vector<std::string>({"first", "dark", "second"}));
  EXPECT_EQ(journal.Count("visible"), 0);
}

TEST_F(ServiceFadeTest, ThrowingCallbackOfAnInterruptedFadeIsLoggedAndTheNewFadeRuns) {
  ServiceFade::FadeScreen(1.0f, 1.0f, [] { throw std::runtime_error("broken callback"); });
  // SetAlpha also interrupts a running fade and calls its callback. The exception is logged and
  // goes no further, so the new alpha is still applied.
  ServiceFade::SetAlpha(0.3f);
  EXPECT_TRUE(t.HasLog("Service Fade Callback runtime_error - broken callback", engine::LogType::Exception));
  EXPECT_EQ(ServiceFade::CurrentJob(), nullptr);
  EXPECT_EQ(Alpha(), 0.3f);
}

TEST_F(ServiceFadeTest, BackgroundColourArgument) {
  ServiceFade::SetAlpha(0.0f);
  engine::Graphic* background = ServiceFade::Instance()->background();
  const engine::Color defaultColor = ServiceFade::Instance()->default_color();
  ServiceFade::FadeScreen(1.0f, 0.0f, {}, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(background->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  // A colour with all four components zero selects the default background. An alpha of 0.01 is
  // already enough for the argument to be taken as a real colour.
  ServiceFade::FadeScreen(1.0f, 0.0f, {}, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(background->color(), defaultColor);
  ServiceFade::FadeScreen(1.0f, 0.0f, {}, engine::Color(0.0f, 0.0f, 0.0f, 0.01f));
  EXPECT_EQ(background->color(), engine::Color(0.0f, 0.0f, 0.0f, 0.01f));
}

TEST_F(ServiceFadeTest, LoadingIndicatorFollowsShowAndHide) {
  ServiceFade::SetAlpha(0.0f);
  // The indicator is taken by position, so this depends on it being the first child in the fade
  // template.
  engine::Transform* indicator = ServiceFade::Instance()->transform()->GetChild(0);
  EXPECT_FALSE(indicator->gameObject()->ActiveSelf());
  ServiceFade::ShowLoadingUI();
  EXPECT_TRUE(indicator->gameObject()->ActiveSelf());
  ServiceFade::HideLoadingUI();
  EXPECT_FALSE(indicator->gameObject()->ActiveSelf());
}

// Which notices a fade to each target sends, with and without the template.
TEST(ServiceFadeThresholdTest, NoticesByTargetWithAndWithoutTemplate) {
  struct Case {
    float target;
    bool withTemplate;
    std::vector<std::string> expected;
  };
  // The limits differ by setup. With the template, 0.95 counts as dark and 0.9 does not, while
  // 0.005 counts as visible and 0.05 does not. Without it, dark needs more than 0.95, as 0.995
  // shows, and visible already holds at 0.09 but not at 0.1.
  const std::vector<Case> cases = {
      {1.0f, true, {"dark", "done"}},     {0.95f, true, {"dark", "done"}},    {0.9f, true, {"done"}},
      {0.05f, true, {"done"}},            {0.005f, true, {"visible", "done"}}, {1.0f, false, {"dark", "done"}},
      {0.995f, false, {"dark", "done"}},  {0.95f, false, {"done"}},           {0.09f, false, {"visible", "done"}},
      {0.1f, false, {"done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << (c.withTemplate ? " with" : " without") << " template");
    engine::test::TestEngine t;
    if (c.withTemplate) ServiceTemplates::Register();
    Journal journal;
    ServiceFade::AddReceiver(&journal);
    ServiceFade::AddReceiver(&journal);  // once only
    EXPECT_FALSE(ServiceFade::FadeScreen(c.target, 0.0f, journal.Note("done")));
    EXPECT_EQ(journal.entries, c.expected);
    EXPECT_EQ(ServiceFade::Instance() != nullptr, c.withTemplate);
    // A missing template is logged, yet the notices and the callback above still came, so a caller
    // waiting for the callback can continue.
    if (!c.withTemplate) EXPECT_TRUE(t.HasLog("ServiceFade template is missing from the resources: FadeScreen"));
  }
}

TEST(ServiceFadeReceiverTest, GoneReceiversAreSkippedAndOnesThatThrowAreLogged) {
  engine::test::TestEngine t;
  struct Thrower : IFadeCallbackReceiver {
    void OnScreenBeganToGetDark() override { throw std::logic_error("no dark"); }
    void OnScreenBecameFullyVisible() override {}
  };
  Thrower thrower;
  Journal after;
  auto gone = std::make_unique<Journal>();
  ServiceFade::AddReceiver(gone.get());
  ServiceFade::AddReceiver(&thrower);
  ServiceFade::AddReceiver(&after);
  // The receiver is destroyed without being removed first. The event below must skip it, which
  // leaves two receivers in the list.
  gone.reset();
  ServiceFade::CallEventBeganToGetDark();
  EXPECT_TRUE(t.HasLog("ServiceFade logic_error - no dark", engine::LogType::Exception));
  EXPECT_EQ(after.entries, std::vector<std::string>({"dark"}));
  EXPECT_EQ(ServiceFade::Receivers().size(), 2u);
  EXPECT_EQ(ServiceFade::FindReceiver<Thrower>(), &thrower);
  // Removal by type takes out the remaining journal and leaves the thrower, which is then removed
  // by pointer.
  ServiceFade::RemoveReceiver<Journal>();
  EXPECT_EQ(ServiceFade::Receivers(), std::vector<IFadeCallbackReceiver*>({&thrower}));
  ServiceFade::RemoveReceiver(&thrower);
  EXPECT_TRUE(ServiceFade::Receivers().empty());
}

}  // namespace
}  // namespace framework
