/*
 * Exercises the warning panel: stacking, delayed closing, its chained setters, background taps,
 * ready-made variants and the stand-by form. Show returns a panel whose setters return it again,
 * so a test configures it in one chain, then clicks or steps the engine and looks at disposed().
 * Closing has two stages: the panel is disposed at once and its object is destroyed some time
 * later, which is why tests wait about 0.6 s before expecting a covered panel to return. Panels
 * below the fade share OrderedViewsManager, which shows one at a time, while a panel above the
 * fade stays out of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/panels/EndlessIndicatorAction.h"
#include "framework/panels/EndlessRotation.h"
#include "framework/panels/ServiceFade.h"
#include "framework/panels/WarningPanel.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/PointerClickHandler.h"
#include "framework/ui/ServicePictures.h"
#include "framework/ui/ServiceTemplates.h"
#include "framework/views/OrderedViewsManager.h"

namespace framework {
namespace {

// A missing part counts as inactive, so optional parts can be checked without a null test first.
bool Active(const engine::Component* part) { return part && part->gameObject()->ActiveSelf(); }

// Goes straight to the panel's click method, so no hit test takes place. The test with real screen
// positions uses the event system instead.
void TapBackground(WarningPanel* panel) {
  engine::PointerEventData data;
  panel->OnPointerClick(data);
}

class WarningPanelTest : public ::testing::Test {
 protected:
  WarningPanelTest() { ServiceTemplates::Register(); }
  engine::test::TestEngine t;
};

TEST_F(WarningPanelTest, PanelsBelowTheFadeShowOneAtATimeThroughTheOrderedViews) {
  // Puts the fade on the canvas first, so that there is something for the panels to be placed
  // beneath.
  ServiceFade::SetAlpha(0.0f);
  WarningPanel* first = WarningPanel::Show("first");
  WarningPanel* second = WarningPanel::Show("second");
  ASSERT_NE(first, second);
  EXPECT_EQ(WarningPanel::Instance(), second);
  // Both beneath the fade, the newer one the canvas's first child; only it shows.
  EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);
  EXPECT_FALSE(first->gameObject()->ActiveSelf());
  EXPECT_TRUE(second->gameObject()->ActiveSelf());
  EXPECT_EQ(OrderedViewsManager::Count(), 2);

  // The reference turns false once the panel is destroyed, which the raw pointer cannot show.
  engine::Ref<WarningPanel> secondRef(second);
  second->HideMessage();
  EXPECT_TRUE(second->disposed());
  // The first panel still exists but is hidden, so it does not count as the current one until it
  // is shown again.
  EXPECT_EQ(WarningPanel::Instance(), nullptr);
  EXPECT_FALSE(WarningPanel::IsShown());
  t.StepSeconds(0.6);
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(first->gameObject()->ActiveSelf());
  EXPECT_EQ(WarningPanel::Instance(), first);
  EXPECT_EQ(first->warning_text->text(), "first");
}

TEST_F(WarningPanelTest, PanelAboveTheFadeIsDrawnLastAndStaysOutOfTheOrderedViews) {
  ServiceFade::SetAlpha(0.0f);
  WarningPanel* panel = WarningPanel::Show("over everything", true, true);
  EXPECT_EQ(panel->transform()->GetSiblingIndex(), ServiceContainer::Canvas()->ChildCount() - 1);
  // With no entry in the ordered views, this panel takes no part in showing one panel at a time.
  EXPECT_EQ(OrderedViewsManager::Count(), 0);
}

TEST_F(WarningPanelTest, TryLaterAnswersAnOpenPanelUnchanged) {
  WarningPanel* open = WarningPanel::Show("busy");
  EXPECT_EQ(WarningPanel::ShowWarningTryLater(), open);
  EXPECT_EQ(open->warning_text->text(), "busy");
  open->HideMessage();
  WarningPanel* later = WarningPanel::ShowWarningTryLater();
  // The closed panel's object still exists at this point, but a disposed panel no longer counts as
  // open, so a new one is made.
  EXPECT_NE(later, open);
  EXPECT_EQ(later->warning_text->text(), "Oh, something broken. Please try again later.");
}

TEST_F(WarningPanelTest, CloseDelaysCountInFrames) {
  struct Case {
    float delay;
    int closedOnFrame;  // 0: never
  };
  // Zero closes on the second frame, while -5 closes on the first, so a negative delay can be
  // quicker than none. The value -10 keeps the panel open, and the loop then ends after ten frames
  // with closedOn still 0.
  for (const Case c : {Case{0.0f, 2}, Case{-5.0f, 1}, Case{-10.0f, 0}, Case{0.04f, 4}}) {
    SCOPED_TRACE(c.delay);
    WarningPanel* panel = WarningPanel::Show("counting", true, false)->HideMessage(c.delay);
    int closedOn = 0;
    for (int frame = 1; frame <= 10 && closedOn == 0; ++frame) {
      t.Step();
      if (panel->disposed()) closedOn = frame;
    }
    EXPECT_EQ(closedOn, c.closedOnFrame);
    // Closes the panel that the -10 case leaves open, so that the next case does not start with
    // it. In the other cases this repeats a close that has already happened.
    panel->HideMessage();
  }
}

TEST_F(WarningPanelTest, FluentSettersShowTheirParts) {
  WarningPanel* panel = WarningPanel::Show();
  EXPECT_FALSE(Active(panel->tigle_text.Get()));
  EXPECT_FALSE(Active(panel->accept_button.Get()));
  std::vector<std::string> heard;
  // The second SetToggle replaces the label, listener and state of the first. The flag given to
  // OnAccept and OnCancel decides whether the click also closes the panel. The empty OnCancel at
  // the end must not displace the action added before it.
  EXPECT_EQ(panel->SetTitle("Title")
                ->SetMessage("Body")
                ->SetToggle("Remember", [&](bool v) { heard.push_back(v ? "first on" : "first off"); }, false)
                ->SetToggle("Remember me", [&](bool v) { heard.push_back(v ? "on" : "off"); }, true)
                ->OnAccept([&] { heard.push_back("accept"); }, false)
                ->OnCancel([&] { heard.push_back("cancel"); }, true)
                ->OnCancel({}, true),
            panel);
  EXPECT_TRUE(Active(panel->tigle_text.Get()));
  EXPECT_EQ(panel->tigle_text->text(), "Title");
  EXPECT_EQ(panel->warning_text->text(), "Body");
  EXPECT_EQ(panel->toggle_text->text(), "Remember me");
  bool value = false;
  EXPECT_TRUE(panel->TryGetToggleValue(value));
  EXPECT_TRUE(value);
  EXPECT_TRUE(heard.empty());  // the state was set without notice
  panel->toggle->SetIsOn(false);
  EXPECT_EQ(heard, std::vector<std::string>({"off"}));  // earlier listeners are gone

  panel->accept_button->Click();
  EXPECT_FALSE(panel->disposed());
  panel->cancel_button->Click();
  // The cancel action ran once although OnCancel was called twice, and it ran even though the same
  // click closes the panel.
  EXPECT_EQ(heard, std::vector<std::string>({"off", "accept", "cancel"}));
  EXPECT_TRUE(panel->disposed());

  // An empty label keeps the toggle hidden, even with its state set to on.
  WarningPanel* other = WarningPanel::Show()->SetToggle("", {}, true);
  EXPECT_FALSE(Active(other->toggle.Get()));
}

TEST_F(WarningPanelTest, FadeClickActionsRunInOrderWithOneClosingLast) {
  WarningPanel* panel = WarningPanel::Show();
  std::vector<int> order;
  panel->OnFadeClick([&] { order.push_back(1); }, true)->OnFadeClick([&] { order.push_back(2); }, true);
  // Two actions and one closing entry make three, although both calls asked for closing. The
  // closing entry stays last, so the action added second still runs before the panel goes away.
  ASSERT_EQ(panel->click_on_fade().size(), 3u);
  TapBackground(panel);
  EXPECT_EQ(order, std::vector<int>({1, 2}));
  EXPECT_TRUE(panel->disposed());
}

TEST_F(WarningPanelTest, OnlyTapsOnTheDimmedBackgroundCountAsBackgroundTaps) {
  // The taps below are given as screen positions and need an event system to find what lies under
  // them.
  engine::EventSystem::EnsureExists();
  WarningPanel* panel = WarningPanel::Show("tap me")->OnFadeClick({}, true);
  t.Step();
  engine::EventSystem::current()->Tap(engine::Vector2(960.0f, 540.0f));  // the body, in the middle
  t.Step(3);
  EXPECT_FALSE(panel->disposed());
  engine::EventSystem::current()->Tap(engine::Vector2(40.0f, 40.0f));  // the corner: background
  t.Step(3);
  EXPECT_TRUE(panel->disposed());
}

TEST_F(WarningPanelTest, NoConnectionPictureActsLikeTheAcceptButtonOnly) {
  WarningPanel* panel = WarningPanel::ShowNoConnection();
  ASSERT_TRUE(Active(panel->image.Get()));
  ASSERT_NE(panel->image->sprite(), nullptr);
  EXPECT_EQ(panel->image->sprite()->Name(), ServicePictures::kNoInternet);
  t.StepSeconds(0.5);
  EXPECT_LT(panel->image->color().a, 1.0f);  // blinking
  engine::PointerEventData data;
  auto* handler = panel->image->GetComponent<PointerClickHandler>();
  ASSERT_NE(handler, nullptr);
  handler->OnPointerClick(data);
  // The picture has no effect of its own. Until an accept action is set a tap does nothing, and
  // afterwards it runs that action and closes the panel as the button would.
  EXPECT_FALSE(panel->disposed());
  int accepted = 0;
  panel->OnAccept([&] { ++accepted; }, true);
  handler->OnPointerClick(data);
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(panel->disposed());
}

TEST_F(WarningPanelTest, EndlessProgressRunsUntilAFixedProgressReplacesIt) {
  WarningPanel* panel = WarningPanel::ShowPleaseWait();
  EXPECT_EQ(panel->warning_text->text(), "Please wait");
  EXPECT_TRUE(panel->endless_process_enabled());
  engine::Image* indicator = panel->process_indicator.Get();
  ASSERT_TRUE(Active(indicator));
  panel->SetEndlessProgress(true);  // once per panel
  // The second request must not add another rotation component, or the indicator would be turned
  // twice per frame.
  EXPECT_EQ(indicator->GetComponents<EndlessRotation>().size(), 1u);
  t.StepSeconds(0.3);
  // The expected fill comes from the real-time clock. The wave moves one unit per second, so a
  // tolerance of 0.05 allows about 0.05 s between the last update and this reading.
  EXPECT_NEAR(indicator->FillAmount(), EndlessIndicatorAction::FillAt(engine::Time::RealtimeSinceStartup()), 0.05f);

  panel->SetProgress(0.4f);
  // The steps give the rotation component time to be removed, and would reveal an endless action
  // that still overwrote the fixed 0.4.
  t.Step(2);
  EXPECT_FALSE(panel->endless_process_enabled());
  EXPECT_EQ(indicator->FillAmount(), 0.4f);
  EXPECT_EQ(indicator->GetComponent<EndlessRotation>(), nullptr);
  panel->HideProgressIndicator();
  EXPECT_FALSE(Active(indicator));

  // A tap on the background closes the waiting panel.
  TapBackground(panel);
  EXPECT_TRUE(panel->disposed());
}

TEST_F(WarningPanelTest, HiddenPanelResumesItsEndlessProgressWhenShownAgain) {
  WarningPanel* waiting = WarningPanel::ShowPleaseWait();
  WarningPanel* cover = WarningPanel::Show("cover");
  EXPECT_FALSE(waiting->gameObject()->ActiveSelf());
  cover->HideMessage();
  // Waits for the cover to be destroyed, after which the ordered views activate the waiting panel
  // again.
  t.StepSeconds(0.6);
  ASSERT_TRUE(waiting->gameObject()->ActiveSelf());
  const float before = waiting->process_indicator->FillAmount();
  t.StepSeconds(0.2);
  // An indicator that had stopped when its panel was hidden would still have the same fill here.
  EXPECT_NE(waiting->process_indicator->FillAmount(), before);
}

TEST_F(WarningPanelTest, UpdatePromptOpensTheStorePageOnAndroidAndClosesElsewhere) {
  std::vector<std::string> opened;
  // The handler collects the addresses, so the test can see what would have been opened.
  engine::Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  WarningPanel* prompt = WarningPanel::ShowUpdateApplication();
  EXPECT_EQ(prompt->tigle_text->text(), "Update is available!");
  EXPECT_EQ(prompt->warning_text->text(), "Please update!");
  EXPECT_EQ(OrderedViewsManager::Count(), 0);
  prompt->accept_button->Click();
  ASSERT_EQ(opened.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // leaves the rest of the address open.
  EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u);
  // On Android the prompt stays up after the store page opens, and a background tap does not close
  // it either.
  EXPECT_FALSE(prompt->disposed());
  TapBackground(prompt);
  EXPECT_FALSE(prompt->disposed());

  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  WarningPanel* desktop = WarningPanel::ShowUpdateApplication();
  desktop->accept_button->Click();
  EXPECT_TRUE(desktop->disposed());
  // The count is still the one from Android: elsewhere the accept button closes the prompt and
  // opens nothing.
  EXPECT_EQ(opened.size(), 1u);
}

TEST(WarningPanelStandByTest, MissingTemplateGivesAPanelThatOnlyClosesAndTakesBackgroundTaps) {
  engine::test::TestEngine t;
  WarningPanel* panel = WarningPanel::Show("unseen");
  ASSERT_TRUE(panel->IsStandBy());
  EXPECT_EQ(panel->gameObject(), ServiceContainer::Container());
  EXPECT_TRUE(t.HasLog("WarningPanel template is missing from the resources: WarningPanel"));
  // The stand-by panel has none of these parts, yet each setter must still return the panel so
  // that callers' chains keep working.
  panel->SetTitle("x")->SetImage(nullptr, true)->SetToggle("y", {}, true)->OnAccept({}, true)->SetEndlessProgress(true);
  EXPECT_FALSE(panel->endless_process_enabled());
  bool value = true;
  EXPECT_FALSE(panel->TryGetToggleValue(value));
  // The value started as true, so this shows that a failed read also resets the output to false.
  EXPECT_FALSE(value);
  panel->SetProgress(0.5f);
  // Setting progress with no indicator ends in a logged exception, and the caller continues.
  EXPECT_TRUE(t.HasLog("Warning Panel progress runtime_error", engine::LogType::Exception));
  int tapped = 0;
  panel->OnFadeClick([&] { ++tapped; }, false);
  TapBackground(panel);
  EXPECT_EQ(tapped, 1);
  engine::Ref<WarningPanel> ref(panel);
  panel->HideMessage(0.0f);
  t.Step(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(WarningPanel::Instance(), nullptr);
  // Closing destroys only the panel component. Its object is the shared service container, which
  // has to stay alive.
  EXPECT_TRUE(ServiceContainer::Container()->IsAlive());
}

// The fill rises for one second and falls for the next. At 1.5 s it is 2 - 1.5 = 0.5, and 3.25 s
// lies 1.25 s into the second period, which gives 2 - 1.25 = 0.75.
TEST(EndlessIndicatorActionTest, FillIsATriangleWaveOfTwoSeconds) {
  const std::vector<std::pair<double, float>> cases = {{0.0, 0.0f}, {0.5, 0.5f}, {1.0, 1.0f},
                                                       {1.5, 0.5f}, {2.0, 0.0f}, {3.25, 0.75f}};
  for (const auto& [time, fill] : cases) EXPECT_FLOAT_EQ(EndlessIndicatorAction::FillAt(time), fill) << time;
}

}  // namespace
}  // namespace framework
