// Interface animation: the step base and its kinds, UIAnimation's timeline and the
// group's forward and back plays.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "garage/ui/animation/AnimCustomChangeMaskable.h"
#include "garage/ui/animation/UIAnimAppearScale.h"
#include "garage/ui/animation/UIAnimAppearScaleStars.h"
#include "garage/ui/animation/UIAnimAppearWithRotate.h"
#include "garage/ui/animation/UIAnimCustomFrameCarSelect.h"
#include "garage/ui/animation/UIAnimLineAppearFadeAndHideScale.h"
#include "garage/ui/animation/UIAnimLineGrow.h"
#include "garage/ui/animation/UIAnimShake.h"
#include "garage/ui/animation/UIAnimTextPrint.h"
#include "garage/ui/animation/UIAnimation.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "tests/garage/ui/GarageUiTest.h"

namespace garage {
namespace {

using engine::Tween;
using Times = std::map<std::string, double>;

// A step that moves a number linearly and notes when its tweens start and its plays end.
class ProbeStep : public UIAnimActionBase {
 public:
  // Prefix of the keys in the time map, as in "A.fwd.start".
  std::string name;
  // Borrowed from the test, which has to outlive the step. While it or origin is null, nothing is
  // noted.
  Times* at = nullptr;
  // A pointer and not a copy, because tests move the origin before each play they time.
  const long long* origin = nullptr;
  // 0 is the start state and 1 the end state of the forward play.
  float value = 0.0f;

  void Awake() override {
    // The callbacks read name, at and origin when they run, so it does not matter that Probe fills
    // these in after adding the component.
    OnForwardDone += [this] { Note(".fwd.end"); };
    OnBackDone += [this] { Note(".back.end"); };
  }
  void Note(const std::string& what) {
    // A repeated play overwrites the time of the one before, so tests clear the map when they need
    // to prove that something did not happen.
    if (at && origin) (*at)[name + what] = test::Since(*origin);
  }

 protected:
  // The immediate plays jump to the end values and start no tween, so they leave no start time in
  // the map.
  void PlayForwardImmediateLogic() override { value = 1.0f; }
  void PlayBackImmediateLogic() override { value = 0.0f; }
  engine::Tween PlayForwardLogic() override { return Move(1.0f, ".fwd.start"); }
  engine::Tween PlayBackLogic() override { return Move(0.0f, ".back.start"); }

 private:
  engine::Tween Move(float to, std::string what) {
    // The tween reads its start through the getter, so a play that interrupts another continues
    // from the current value and does not jump.
    engine::Tween t = engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, _duration)
                          .SetEase(engine::Ease::Linear);
    // Noted when the tween begins to run and not when it is built, which is what makes delays
    // visible in the map. The label is captured by value because Move has returned by then.
    t.OnStart([this, what] { Note(what); });
    return t;
  }
};

// Tests set origin to the next frame, start a play, step the engine and compare the times the
// probes left in the map. Frames are 1/64 s, so whole frame counts are exact in binary and many
// times can be compared without a tolerance.
class UIAnimationTest : public test::GarageUiTest {
 protected:
  ProbeStep* Probe(engine::GameObject* go, const std::string& name, float duration = 1.0f) {
    auto* p = go->AddComponent<ProbeStep>();
    p->name = name;
    p->at = &at;
    p->origin = &origin;
    p->_duration = duration;
    return p;
  }
  // A UIAnimation on its own element holding one probe step.
  UIAnimation* OneStepAnimation(const std::string& name, ProbeStep** step = nullptr) {
    // Each animation gets its own element, so several of them can be put in a group without
    // sharing components.
    engine::GameObject* go = Element(name)->gameObject();
    ProbeStep* p = Probe(go, name);
    auto* animation = go->AddComponent<UIAnimation>();
    animation->AddAnimation(p, false, 0.0f);
    if (step) *step = p;
    return animation;
  }
  void RunOut(const Tween& t) {
    // The tween is inactive once it has completed or been killed; the frame limit keeps one that
    // does not end from hanging the test.
    engine.StepUntil([&] { return !t.IsActive(); }, 2000);
  }

  Times at;
  long long origin = 0;
};

// A and B start together. The delay of 0.5 given with B does not hold B back but moves what
// follows, so C, which waits for the others, starts at 1.0 + 0.5 and ends at 2.5.
TEST_F(UIAnimationTest, TimelineOfTheWorkedExampleForwardAndBack) {
  engine::GameObject* go = Element("Panel")->gameObject();
  UIAnimation* animation = nullptr;
  {
    engine::AwakeBatch batch;
    animation = go->AddComponent<UIAnimation>();
    animation->AddAnimation(Probe(go, "A"), false, 0.0f);
    animation->AddAnimation(Probe(go, "B"), false, 0.5f);
    animation->AddAnimation(Probe(go, "C"), true, 0.0f);
  }
  // Taken before the play starts, so the first update of the new tweens counts as time zero.
  origin = test::NextFrame();
  Tween forward = animation->PlayForward();
  forward.OnComplete([this] { at["seq.end"] = test::Since(origin); });
  EXPECT_FLOAT_EQ(forward.Duration(), 2.5f);
  RunOut(forward);
  EXPECT_EQ(at, (Times{{"A.fwd.start", 0.0},
                       {"B.fwd.start", 0.0},
                       {"C.fwd.start", 1.5},
                       {"A.fwd.end", 1.0},
                       {"B.fwd.end", 1.0},
                       {"C.fwd.end", 2.5},
                       {"seq.end", 2.5}}));

  // The old forward times have to go, since the comparison below is against the whole map.
  at.clear();
  origin = test::NextFrame();
  // The back play ignores both the waiting flag and the delays: all three steps run at once, so it
  // lasts as long as one of them.
  Tween back = animation->PlayBack();
  EXPECT_FLOAT_EQ(back.Duration(), 1.0f);
  RunOut(back);
  EXPECT_EQ(at, (Times{{"A.back.start", 0.0},
                       {"B.back.start", 0.0},
                       {"C.back.start", 0.0},
                       {"A.back.end", 1.0},
                       {"B.back.end", 1.0},
                       {"C.back.end", 1.0}}));
}

TEST_F(UIAnimationTest, ForwardRunsInRealTimeAtItsTimeScale) {
  UIAnimation* animation = OneStepAnimation("A");
  // Set before the play, so the step of 1 s ends after 0.25 s, or 16 frames.
  animation->_sequenceTimescale = 4.0f;
  engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the menus' animations
  origin = test::NextFrame();
  RunOut(animation->PlayForward());
  EXPECT_DOUBLE_EQ(at["A.fwd.end"], 0.25);
}

// Each kind is played with its default timings, so changing a default in one of these classes
// changes the numbers expected here.
TEST_F(UIAnimationTest, KindsLayTheirTimelines) {
  struct Case {
    const char* kind;
    // Called with a new element for each case. It adds the step and sets the fields it needs
    // before the first play.
    std::function<UIAnimActionBase*(engine::GameObject*)> make;
    float forward;  // seconds; -1: no tween
    float back;
  };
  auto image = [this](engine::GameObject* parent, const char* name) {
    return Element(name, parent->transform())->gameObject()->AddComponent<engine::Image>();
  };
  const std::vector<Case> cases = {
      {"AppearScale", [](engine::GameObject* go) { return go->AddComponent<UIAnimAppearScale>(); }, 0.75f, 0.5f},
      {"AppearScale two steps",
       [](engine::GameObject* go) {
         auto* s = go->AddComponent<UIAnimAppearScale>();
         // The second step adds 1 s to the forward play, from 0.75 to 1.75, and leaves the back
         // play as it was.
         s->_secondStep = true;
         return s;
       },
       1.75f, 0.5f},
      {"AppearScaleStars", [](engine::GameObject* go) { return go->AddComponent<UIAnimAppearScaleStars>(); }, 2.2f,
       0.5f},
      {"AppearWithRotate", [](engine::GameObject* go) { return go->AddComponent<UIAnimAppearWithRotate>(); }, 2.0f,
       0.5f},
      {"CustomFrameCarSelect",
       [&](engine::GameObject* go) {
         auto* s = go->AddComponent<UIAnimCustomFrameCarSelect>();
         s->_imageSelectedBG = image(go, "BG");
         s->_imageLT = image(go, "LT");
         s->_imageRB = image(go, "RB");
         return s;
       },
       1.0f, 0.8f},
      {"LineAppearFadeAndHideScale",
       [&](engine::GameObject* go) {
         auto* s = go->AddComponent<UIAnimLineAppearFadeAndHideScale>();
         s->_image = image(go, "Line");
         return s;
       },
       1.75f, -1.0f},
      {"LineGrow", [](engine::GameObject* go) { return go->AddComponent<UIAnimLineGrow>(); }, 1.0f, 1.0f},
      {"Shake", [](engine::GameObject* go) { return go->AddComponent<UIAnimShake>(); }, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    UIAnimActionBase* step = c.make(Element(c.kind)->gameObject());
    int backDone = 0;
    step->OnBackDone += [&backDone] { ++backDone; };
    Tween forward = step->PlayForward();
    ASSERT_TRUE(forward);
    EXPECT_NEAR(forward.Duration(), c.forward, 1e-5f);
    // No frame passes between the two plays, so the forward tween is still running when the back
    // play begins.
    Tween back = step->PlayBack();
    EXPECT_FALSE(forward.IsActive()) << "a new play kills the running tween";
    if (c.back < 0.0f) {
      EXPECT_FALSE(back);
      // A few frames leave room for a late event, so the count of 0 covers more than the call
      // itself.
      engine.Step(5);
      EXPECT_EQ(backDone, 0) << "a play that starts no tween raises no done event";
    } else {
      ASSERT_TRUE(back);
      EXPECT_NEAR(back.Duration(), c.back, 1e-5f);
    }
  }
}

TEST_F(UIAnimationTest, StepEventsAndTheMaskableCompanion) {
  engine::GameObject* go = Element("Step")->gameObject();
  ProbeStep* step = nullptr;
  AnimCustomChangeMaskable* maskable = nullptr;
  engine::Image* img = go->AddComponent<engine::Image>();
  {
    // The companion needs its step and image before it wakes, so both components are filled in
    // within one batch.
    engine::AwakeBatch batch;
    step = Probe(go, "S");
    maskable = go->AddComponent<AnimCustomChangeMaskable>();
    maskable->_uIAnimActionBase = step;
    maskable->_uImage = img;
    maskable->_useOnPrepareForward = true;  // unclipped while it flies in
    maskable->_maskableOnPrepareForward = false;
    maskable->_useOnForward = true;  // clipped again once in place
    maskable->_maskableOnForward = true;
  }
  std::vector<std::string> events;
  step->OnPreparePlayForward += [&] { events.push_back("prepare"); };
  step->OnPreparePlayForwardImmediate += [&] { events.push_back("prepareImmediate"); };
  step->OnForwardDone += [&] { events.push_back("done"); };

  // The prepare event is raised inside the call, so the companion has already changed the image
  // before the first frame is drawn.
  step->PlayForward();
  EXPECT_EQ(events, (std::vector<std::string>{"prepare"}));
  EXPECT_FALSE(img->Maskable());
  EXPECT_TRUE(step->IsForwardNow());
  // Two frames beyond the step's 1 s, so its completion has surely been handled.
  StepFor(1.0 + 2 * test::kStep);
  EXPECT_EQ(events, (std::vector<std::string>{"prepare", "done"}));
  EXPECT_TRUE(img->Maskable());

  events.clear();
  step->PlayBackImmediate();
  EXPECT_FALSE(step->IsForwardNow());
  // The immediate play has its own prepare event but shares the done event, and both are raised
  // within the call, without stepping a frame.
  step->PlayForwardImmediate();
  EXPECT_EQ(events, (std::vector<std::string>{"prepareImmediate", "done"}));
  EXPECT_FLOAT_EQ(step->value, 1.0f);

  maskable->gameObject()->SetActive(false);
  maskable->gameObject()->SetActive(true);
  events.clear();
  step->PlayForwardImmediate();
  EXPECT_EQ(events.size(), 2u) << "re-enabling does not subscribe twice";
}

// The group runs at time scale 2, so A takes 0.5 s. B's delay of 0.4 passes in 0.2 s, but B itself
// then takes its full second. Unlike in UIAnimation, the delay here holds back the item it is
// given with.
TEST_F(UIAnimationTest, GroupTimeScaleAndDelayedItems) {
  UIAnimation* first = OneStepAnimation("A");
  UIAnimation* delayed = OneStepAnimation("B");
  auto* group = Element("Group")->gameObject()->AddComponent<UIAnimationGroup>();
  // The delayed item is listed first on purpose: its delay must not hold back the one after it.
  group->AddAnimation(delayed, false, 0.4f);
  group->AddAnimation(first, false, 0.0f);
  origin = test::NextFrame();
  group->PlayForward();
  EXPECT_TRUE(group->IsPlaying());
  // Long enough for B, which starts at about 0.2 s and ends at about 1.2 s.
  StepFor(1.5);
  EXPECT_DOUBLE_EQ(at["A.fwd.start"], 0.0);
  EXPECT_DOUBLE_EQ(at["A.fwd.end"], 0.5) << "nested in the group at time scale 2";
  // 0.2 s falls inside a frame: the callback runs in the frame that reaches it.
  EXPECT_NEAR(at["B.fwd.start"], 0.2, test::kStep) << "its delay passes at the group's speed";
  EXPECT_NEAR(at["B.fwd.end"] - at["B.fwd.start"], 1.0, 1e-9) << "then it plays on its own at its own speed";
}

// A group goes back in one of two ways. With an empty hide list its items play back by themselves;
// with a filled one the hide list plays forward first and the items then snap to their start.
TEST_F(UIAnimationTest, GroupBackPlays) {
  std::vector<std::string> order;
  ProbeStep* a = nullptr;
  ProbeStep* b = nullptr;
  UIAnimation* first = OneStepAnimation("A", &a);
  UIAnimation* second = OneStepAnimation("B", &b);
  // Raised as each back play is called, so this records the order of the calls even though the
  // tweens start in the same frame.
  a->OnPreparePlayBack += [&] { order.push_back("A"); };
  b->OnPreparePlayBack += [&] { order.push_back("B"); };
  auto* group = Element("Group")->gameObject()->AddComponent<UIAnimationGroup>();
  group->AddAnimation(first, false, 0.0f);
  group->AddAnimation(second, false, 0.0f);

  group->PlayForward();
  // Halfway through the forward plays, which take 0.5 s at the group's speed.
  StepFor(0.25);
  origin = test::NextFrame();
  group->PlayBack();
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A"})) << "an empty hide list: every back play at once, last first";
  // The items' back plays run on their own, so no sequence of the group is left to wait for.
  EXPECT_FALSE(group->Sequence().IsActive());
  StepFor(1.5);
  EXPECT_DOUBLE_EQ(at["A.back.start"], 0.0);
  EXPECT_DOUBLE_EQ(at["B.back.start"], 0.0);
  EXPECT_EQ(at.count("A.fwd.end"), 0u) << "the forward play was stopped";

  // With a hide list: it plays forward, then every item snaps to its start state.
  ProbeStep* h = nullptr;
  UIAnimation* hide = OneStepAnimation("H", &h);
  group->_uIAnimParamsHide.push_back({hide, true, 0.0f});
  group->PlayForward();
  EXPECT_FLOAT_EQ(h->value, 0.0f) << "forward snaps the hide list to its start";
  StepFor(0.25);
  // The handle is kept because PlayBack puts another sequence in its place, and the old one could
  // not be checked afterwards.
  engine::Sequence forward = group->Sequence();
  // 0.5 is neither end of the range, so a value left alone can be told from one that was snapped.
  a->value = b->value = 0.5f;
  group->PlayBack();
  EXPECT_FALSE(forward.IsActive()) << "the back play kills the forward sequence it replaces";
  // The hide list is still playing after 0.75 s, so the items have to be untouched. By 1.25 s it
  // has finished and they are back at 0.
  StepFor(0.75);
  EXPECT_FLOAT_EQ(a->value, 0.5f);
  StepFor(0.5);
  EXPECT_FLOAT_EQ(h->value, 1.0f);
  EXPECT_FLOAT_EQ(a->value, 0.0f);
  EXPECT_FLOAT_EQ(b->value, 0.0f);
}

TEST_F(UIAnimationTest, GroupBackPlayStopsDelayedItemsFromAppearingLater) {
  ProbeStep* step = nullptr;
  UIAnimation* delayed = OneStepAnimation("A", &step);
  int forwards = 0;
  // Counts prepare events, which come at the start of a play, so even a play that is begun and cut
  // short would be noticed.
  step->OnPreparePlayForward += [&] { ++forwards; };
  auto* group = Element("Group")->gameObject()->AddComponent<UIAnimationGroup>();
  group->AddAnimation(delayed, false, 0.4f);
  group->PlayForward();
  // The delay of 0.4 takes 0.2 s at the group's speed, so the back play arrives while the item is
  // still waiting. The second that follows is far more than the rest of the delay.
  StepFor(0.1);
  group->PlayBack();
  StepFor(1.0);
  EXPECT_EQ(forwards, 0);
}

// In routine mode the delay runs in plain seconds while the plays still run at the group's speed:
// A ends at 0.5 s and B starts 0.25 s later, at 0.75 s.
TEST_F(UIAnimationTest, RoutineModeGroup) {
  UIAnimation* first = OneStepAnimation("A");
  UIAnimation* second = OneStepAnimation("B");
  auto* group = Element("Group")->gameObject()->AddComponent<UIAnimationGroup>();
  group->_useRoutine = true;
  group->AddAnimation(first, false, 0.0f);
  group->AddAnimation(second, true, 0.25f);
  origin = test::NextFrame();
  group->PlayForward();
  StepFor(2.0);
  EXPECT_DOUBLE_EQ(at["A.fwd.end"], 0.5);
  EXPECT_NEAR(at["B.fwd.start"], 0.75, 2 * test::kStep) << "after the first completed and its own delay";
  EXPECT_FALSE(group->IsPlaying());

  // This play is cut short about 0.1 s in, before its routine reaches the end where the handle is
  // cleared.
  group->PlayForward();
  StepFor(0.1);
  group->PlayBack();
  StepFor(2.0);
  EXPECT_TRUE(group->IsPlaying()) << "a stopped routine's handle stays until a forward play runs to its end";
}

TEST_F(UIAnimationTest, LineKindSnapsAtTheBackPlayAndAddsNoTime) {
  engine::GameObject* go = Element("Line")->gameObject();
  UIAnimation* animation = nullptr;
  UIAnimLineAppearFadeAndHideScale* line = nullptr;
  {
    engine::AwakeBatch batch;
    line = go->AddComponent<UIAnimLineAppearFadeAndHideScale>();
    line->_image = go->AddComponent<engine::Image>();
    animation = go->AddComponent<UIAnimation>();
    animation->AddAnimation(line, true, 0.0f);
    animation->AddAnimation(Probe(go, "P"), false, 0.0f);
  }
  // Starts filled, so the 0 below proves that the back play itself emptied the line. No frame is
  // stepped in between.
  line->_image->SetFillAmount(1.0f);
  Tween back = animation->PlayBack();
  EXPECT_FLOAT_EQ(line->_image->FillAmount(), 0.0f);
  // The second comes from the probe alone. The line returns no tween, and neither that nor its
  // waiting flag adds time.
  EXPECT_FLOAT_EQ(back.Duration(), 1.0f);
}

// Prints a label through a UIAnimation holding one print step. Make has to be called first in each
// test, because the three pointers are null until then.
class TextPrintTest : public UIAnimationTest {
 protected:
  void Make(const std::string& initial) {
    engine::GameObject* go = Element("Label")->gameObject();
    engine::AwakeBatch batch;
    label = go->AddComponent<engine::Text>();
    // Set before the batch ends, so the print step finds the text already in place when it wakes.
    label->SetText(initial);
    print = go->AddComponent<UIAnimTextPrint>();
    animation = go->AddComponent<UIAnimation>();
    animation->AddAnimation(print, false, 0.0f);
  }
  std::string PrintedText() {
    RunOut(animation->PlayForward());
    // One more frame after the play has ended, so the label is read in its settled state.
    engine.Step();
    return label->text();
  }

  engine::Text* label = nullptr;
  UIAnimTextPrint* print = nullptr;
  UIAnimation* animation = nullptr;
};

TEST_F(TextPrintTest, TypingKeepsRichTextWellFormed) {
  const std::string full = "<b>Go</b> <color=#FF3300>now</color>!";
  Make(full);
  Tween t = animation->PlayForward();
  std::vector<std::string> shown;
  // Records the label after each frame of the play, so each partly typed state is checked and not
  // just the last one.
  while (t.IsActive()) {
    engine.Step();
    shown.push_back(label->text());
  }
  // Guards against a play that ends at once, which would leave the loop below with next to nothing
  // to compare.
  ASSERT_GT(shown.size(), 10u);
  for (const std::string& s : shown) {
    // A partial text has to be the slice of the full text with the same number of visible
    // characters. After "Go n", for example, the colour tag has to be closed already, or raw
    // markup would show on screen.
    EXPECT_EQ(s, engine::RichText::Slice(full, 0, engine::RichText::VisibleLength(s))) << s;
  }
  EXPECT_EQ(label->text(), full);
}

TEST_F(TextPrintTest, TextsSetFromOutside) {
  Make("Hello");
  print->PlayBackImmediate();
  // The new text is taken as what to print, but the label stays empty until a play types it.
  label->SetText("World");  // before printing has started
  engine.Step();
  EXPECT_EQ(label->text(), "") << "blanked until printed";
  EXPECT_EQ(PrintedText(), "World");

  // Once printing has started, a text set from outside is shown as it is and becomes the one that
  // later plays print.
  label->SetText("Later");  // after printing has started
  engine.Step(3);
  EXPECT_EQ(label->text(), "Later");
  EXPECT_EQ(PrintedText(), "Later");

  // An erase and an interrupted print never shorten the text to print.
  RunOut(animation->PlayBack());
  EXPECT_EQ(label->text(), "");
  animation->PlayForward();
  // Leaves the label partly typed and then partly erased. If the step took its text from the label
  // at this point, the next print would come out short.
  engine.Step(20);
  animation->PlayBack();
  engine.Step(5);
  EXPECT_EQ(PrintedText(), "Later");
}

}  // namespace
}  // namespace garage
