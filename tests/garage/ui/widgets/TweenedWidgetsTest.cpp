// The value animators, the colour slider, the countdown text and the faded panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/CanvasGroupAnimation.h"
#include "garage/ui/widgets/ColorSlider.h"
#include "garage/ui/widgets/GraphicColorAnimation.h"
#include "garage/ui/widgets/GraphicFadeAnimation.h"
#include "garage/ui/widgets/ImageFillAnimation.h"
#include "garage/ui/widgets/PanelHolder.h"
#include "garage/ui/widgets/SimpleTimer.h"
#include "garage/ui/widgets/SliderFillAnimation.h"
#include "tests/garage/ui/GarageUiTest.h"

namespace garage {
namespace {

using engine::Color;

// Supplies the sliders that the tests and the colour picker's fixture animate. Animated puts the
// animator on the slider's own object and sets its m_slider, so the two share one active state and
// a fill can be started straight away.
class TweenedWidgetsTest : public test::GarageUiTest {
 protected:
  engine::Slider* MakeSlider(const std::string& name) {
    auto* s = Element(name)->gameObject()->AddComponent<engine::Slider>();
    return s;
  }
  SliderFillAnimation* Animated(engine::Slider* slider) {
    auto* a = slider->gameObject()->AddComponent<SliderFillAnimation>();
    a->m_slider = slider;
    return a;
  }
};

TEST_F(TweenedWidgetsTest, CanvasGroupFadeBlocksFromItsEndAndRestartsFromWhereItIs) {
  engine::GameObject* go = Element("Panel")->gameObject();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  auto* fade = go->AddComponent<CanvasGroupAnimation>();
  fade->m_group = group;
  int finished = 0;
  fade->Finished += [&finished] { ++finished; };

  // No duration is given, so the component's own applies; the checks need it to be longer than
  // 0.25 s.
  fade->SetFillAmount(1.0f);
  EXPECT_TRUE(fade->isAnimating());
  StepFor(0.25);
  EXPECT_FALSE(group->BlocksRaycasts()) << "pointer hits stay unblocked during the fade";
  const float reached = group->Alpha();
  EXPECT_GT(reached, 0.0f);
  EXPECT_LT(reached, 1.0f);

  fade->SetFillAmount(0.5f, 0.5f, engine::Ease::Linear);
  // A single frame barely moves a half-second fade, so the alpha must still be within 0.02 of
  // where the first fade was interrupted.
  engine.Step();
  EXPECT_NEAR(group->Alpha(), reached, 0.02f) << "the second fade starts from the alpha reached";
  StepFor(0.6);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  // Blocking follows from ending above zero and does not need full opacity: 0.5 is enough.
  EXPECT_TRUE(group->BlocksRaycasts());
  EXPECT_EQ(finished, 1) << "the first fade never finished";
  EXPECT_FALSE(fade->isAnimating());

  // The alpha is already 0.5, so this call has nothing to animate and must not raise Finished. The
  // next one applies its value at once, also silently.
  fade->SetFillAmount(0.5f);
  fade->SetFillAmount(0.0f, 0.0f, engine::Ease::Linear);
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_EQ(finished, 1) << "equal values and immediate fades raise nothing";
}

TEST_F(TweenedWidgetsTest, GraphicFadeAndColourThresholds) {
  engine::GameObject* go = Element("Icon")->gameObject();
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(Color(1.0f, 0.5f, 0.0f, 0.5f));
  auto* fade = go->AddComponent<GraphicFadeAnimation>();
  fade->m_graphic = image;
  auto* tint = go->AddComponent<GraphicColorAnimation>();
  tint->m_graphic = image;
  std::vector<std::string> events;
  fade->Finished += [&] { events.push_back("fade"); };
  tint->Finished += [&] { events.push_back("tint"); };

  // 0.503 is only 0.003 away from the current alpha of 0.5, too little to start a fade.
  fade->SetFade(0.503f);
  EXPECT_FALSE(fade->isAnimating());
  // A zero duration applies the alpha at once and leaves red, green and blue alone. Unlike the
  // canvas group's fade, it does raise Finished.
  fade->SetFade(0.0f, 0.0f, engine::Ease::Linear);
  EXPECT_EQ(image->color(), Color(1.0f, 0.5f, 0.0f, 0.0f));
  // Blue differs by only 0.002, so this is ignored; the single "tint" in the list below belongs to
  // the call after it.
  tint->SetColor(Color(1.0f, 0.5f, 0.002f, 0.0f));
  tint->SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, engine::Ease::Linear);
  EXPECT_EQ(image->color(), Color(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(events, (std::vector<std::string>{"fade", "tint"}));

  tint->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  StepFor(0.5);
  EXPECT_EQ(image->color(), Color::White());
  EXPECT_EQ(events.back(), "tint");
}

TEST_F(TweenedWidgetsTest, SliderAndFillAnimations) {
  engine::Slider* slider = MakeSlider("Volume");
  // With a maximum of 10, the amounts given to the animator are shown to be in the slider's own
  // units: 4 sets 4, not 40 percent of the range.
  slider->SetMaxValue(10.0f);
  SliderFillAnimation* anim = Animated(slider);
  int heard = 0;
  slider->onValueChanged += [&heard](float) { ++heard; };

  anim->SetFillAmountWithoutNotify(4.0f, 0.0f, 0.0f, engine::Ease::Linear);
  EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
  EXPECT_EQ(heard, 0);
  anim->SetFillAmount(20.0f, 0.25f, 0.25f, engine::Ease::Linear);
  StepFor(0.25);
  EXPECT_FLOAT_EQ(slider->Value(), 4.0f) << "still in its delay";
  // 0.25 s + 0.3 s = 0.55 s, past the 0.5 s that delay and animation take together.
  StepFor(0.3);
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << "kept within the slider's range";
  // Listeners hear the steps of the animation and not just its final value.
  EXPECT_GT(heard, 3);

  auto* image = Element("Bar")->gameObject()->AddComponent<engine::Image>();
  auto* fill = image->gameObject()->AddComponent<ImageFillAnimation>();
  fill->m_image = image;
  // Below the image's range, so the fill is held at 0.
  fill->SetFillAmount(-1.0f, 0.0f, engine::Ease::Linear);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
  fill->SetFillAmount(0.5f, 0.25f, engine::Ease::Linear);
  // Half of the 0.25 s has passed, so a linear fill from 0 to 0.5 should be near 0.25.
  StepFor(0.125);
  EXPECT_NEAR(image->FillAmount(), 0.25f, 0.04f);  // its first frame only takes the start
  // Jumps straight to the target of 0.5 and ends the animation, without waiting for the remaining
  // time.
  fill->CompleteAnimation();
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
  EXPECT_FALSE(fill->isAnimating());
}

// Builds a colour picker on an inactive object, so each test decides whether its handlers are
// connected. Two records are kept apart: colours holds what the picker announces, and heard counts
// the raw notifications of its three sliders. A silent move leaves both untouched.
class ColorSliderTest : public TweenedWidgetsTest {
 protected:
  ColorSliderTest() {
    engine::GameObject* go = Element("Picker")->gameObject();
    go->SetActive(false);
    picker = go->AddComponent<ColorSlider>();
    picker->m_colorRedSlider = Animated(MakeSlider("R"));
    picker->m_colorGreenSlider = Animated(MakeSlider("G"));
    picker->m_colorBlueSlider = Animated(MakeSlider("B"));
    picker->colorChanged += [this](Color c) { colours.push_back(c); };
    for (auto* s :
         {picker->m_colorRedSlider.Get(), picker->m_colorGreenSlider.Get(), picker->m_colorBlueSlider.Get()}) {
      // The counter is shared by the three sliders, so one animation step can add up to three.
      s->slider()->onValueChanged += [this](float) { ++heard; };
    }
  }
  float Red() const { return picker->m_colorRedSlider->slider()->Value(); }

  ColorSlider* picker = nullptr;
  std::vector<Color> colours;
  int heard = 0;
};

TEST_F(ColorSliderTest, InitializeWhileInactiveMovesTheSlidersWithNotification) {
  // Only the picker is inactive. The sliders are on active objects of their own, so their
  // animations still run.
  picker->Initialize(Color(1.0f, 0.5f, 0.25f, 1.0f), false);
  StepFor(0.4);
  EXPECT_FLOAT_EQ(Red(), 1.0f);
  EXPECT_GT(heard, 3) << "the sliders' own time, with notification";
  EXPECT_TRUE(colours.empty()) << "its own handlers listen only while enabled";
}

TEST_F(ColorSliderTest, AnimatedInitializeAndAPlayersDrag) {
  // Activating the picker connects its handlers. The same call that notified while it was inactive
  // must now move the sliders silently.
  picker->gameObject()->SetActive(true);
  picker->Initialize(Color(1.0f, 1.0f, 1.0f, 1.0f), false);
  StepFor(0.4);
  EXPECT_FLOAT_EQ(Red(), 1.0f);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(colours.empty());

  // With events in the animation the steps are heard and the animation still lands.
  picker->Initialize(Color(0.0f, 1.0f, 1.0f, 1.0f), 0.25f, true);
  // The 0.25 s animation is over by now; colours holds the steps on the way, with the exact target
  // last.
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Red(), 0.0f);
  EXPECT_GT(colours.size(), 3u);
  EXPECT_EQ(colours.back(), Color(0.0f, 1.0f, 1.0f, 1.0f));

  // A player's drag stops the slider's animation where it is.
  colours.clear();
  picker->Initialize(Color(1.0f, 1.0f, 1.0f, 1.0f), 0.5f, false);
  StepFor(0.125);
  // Setting the slider directly takes the place of a drag: a change of value that the animation
  // did not make.
  picker->m_colorRedSlider->slider()->SetValue(0.1f);
  EXPECT_FALSE(picker->m_colorRedSlider->isAnimating());
  // The animation is silent, so the one colour recorded comes from the drag.
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_FLOAT_EQ(colours[0].r, 0.1f);
  // 0.625 s in all, longer than the 0.5 s animation; had it survived the drag, red would now be 1.
  StepFor(0.5);
  EXPECT_FLOAT_EQ(Red(), 0.1f);

  // Disabling lands every slider on its target.
  picker->Initialize(Color(0.5f, 0.5f, 0.5f, 1.0f), 1.0f, false);
  // Only 0.125 s of the 1 s animation runs, so a red of 0.5 after disabling comes from the jump to
  // the target and not from an animation that had finished.
  StepFor(0.125);
  picker->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(Red(), 0.5f);
}

// Runs a countdown against a clock that the fixture owns. The time override is set before the
// timer exists and is moved on by Run one frame at a time, so the timer's date and the engine's
// frames stay in step. Both finish notifications go into one list, which shows their order.
class SimpleTimerTest : public TweenedWidgetsTest {
 protected:
  SimpleTimerTest() {
    engine::DateTime::SetNowOverride(now);
    engine::GameObject* go = Element("Timer")->gameObject();
    text = go->AddComponent<engine::Text>();
    timer = go->AddComponent<SimpleTimer>();
    timer->m_timeLeftText = text;
    timer->finished += [this] { events.push_back("finished"); };
    timer->m_finishedEvent += [this] { events.push_back("finishedEvent"); };
    text->SetText("");
  }
  // The override is static and would outlast the fixture, leaving later tests with a frozen clock.
  ~SimpleTimerTest() override { engine::DateTime::SetNowOverride(std::nullopt); }
  // Moves the clock by whole frames, recording each new text.
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient that lands just
    // below a whole number does not lose one.
    for (int i = 0; i < static_cast<int>(seconds / test::kStep + 0.5); ++i) {
      // The clock moves before the frame, so the timer already sees the new time when it updates.
      now = now + engine::TimeSpan::FromSeconds(test::kStep);
      engine::DateTime::SetNowOverride(now);
      engine.Step();
      // Repeats are skipped, so a text that stays the same for a whole second is listed once.
      if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
    }
  }

  engine::DateTime now = engine::DateTime(2024, 3, 1, 12, 0, 0);
  engine::Text* text = nullptr;
  SimpleTimer* timer = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> shown;
};

TEST_F(SimpleTimerTest, CountsDownOncePerSecondHoldsWhilePausedAndFinishesAtZero) {
  timer->SetTime(engine::TimeSpan::FromSeconds(10));
  EXPECT_EQ(text->text(), "0:00:00:10");
  EXPECT_FALSE(timer->IsFinished());
  timer->Play();
  Run(4.0);
  // Fractions of a second are cut off, not rounded: the first frame leaves just under 10 s and
  // already shows 09, so 10 is not in the list.
  EXPECT_EQ(shown, (std::vector<std::string>{"0:00:00:09", "0:00:00:08", "0:00:00:07", "0:00:00:06"}));
  timer->Pause();
  engine::Time::SetTimeScale(0.0f);  // also while the game is paused
  Run(5.0);
  // Five seconds of clock time passed without effect. The timer holds on to the 6 s that were
  // left, not to a fixed end date.
  EXPECT_EQ(timer->GetTimeLeft(), engine::TimeSpan::FromSeconds(6));
  engine::Time::SetTimeScale(1.0f);
  timer->Play();
  Run(5.5);
  EXPECT_TRUE(events.empty());
  // 5.5 s of the remaining 6 s are used. The 0.5 s left is shown as zero, but the finish waits
  // until the time has really run out.
  EXPECT_EQ(text->text(), "0:00:00:00");
  Run(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"finished", "finishedEvent"})) << "at zero, not a second late";
  Run(2.0);
  // More frames at zero do not raise the finish again.
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(SimpleTimerTest, ZeroOnAFinishedTimerKeepsItFinished) {
  timer->SetTime(engine::TimeSpan::Zero);
  EXPECT_TRUE(timer->IsFinished());
  EXPECT_EQ(text->text(), "0:00:00:00");
  // Playing a timer that has no time left must not report a finish, since it never counted down.
  timer->Play();
  Run(1.0);
  EXPECT_TRUE(events.empty());
  timer->SetTime(engine::TimeSpan::FromHours(26.5));
  // 26.5 h is 1 day, 2 h and 30 min; the days are not padded, while the other fields take two
  // digits.
  EXPECT_EQ(text->text(), "1:02:30:00");
}

TEST_F(TweenedWidgetsTest, PanelHolderFadesAndStopsARunningFade) {
  engine::GameObject* go = Element("Rent")->gameObject();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* panel = go->AddComponent<PanelHolder>();
  std::vector<std::string> events;
  panel->OnStartShow += [&] { events.push_back("startShow"); };
  panel->OnShown += [&] { events.push_back("shown"); };
  panel->OnStartHide += [&] { events.push_back("startHide"); };
  panel->OnHidden += [&] { events.push_back("hidden"); };

  // Takes effect without a frame and without events: the alpha drops to zero, but the object stays
  // active and the group interactable.
  panel->Hide(true, true);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_TRUE(group->Interactable());
  EXPECT_TRUE(events.empty());

  engine::Time::SetTimeScale(0.0f);  // real time: it also fades during a pause
  panel->Show(true);
  StepFor(0.5);
  // Interrupts the show before it has finished, which is why "shown" is missing from the events
  // below.
  panel->Hide(false, true);
  // Interaction is cut off as soon as the hide starts, before any frame of its fade.
  EXPECT_FALSE(group->Interactable());
  StepFor(1.5);
  EXPECT_EQ(events, (std::vector<std::string>{"startShow", "startHide", "hidden"}));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "the show's fade no longer pulls it back";
  // This hide, unlike the first one, ends by switching the object off.
  EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace
}  // namespace garage
