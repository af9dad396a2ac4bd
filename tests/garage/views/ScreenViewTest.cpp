// Screen views: the state machine of each kind, the temporary fades and the view
// stack with its camera easing and back key.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "garage/menu/ButtonSettings.h"
#include "garage/ui/animation/ScreenViewUIAnimListener.h"
#include "garage/ui/animation/UIAnimActionBase.h"
#include "garage/ui/animation/UIAnimation.h"
#include "garage/ui/widgets/CanvasGroupAnimation.h"
#include "garage/views/CanvasScreenView.h"
#include "garage/views/CopyTransformCanvasScreenView.h"
#include "garage/views/OldCanvasScreenView.h"
#include "garage/views/ReactOnDragCanvasScreenView.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewEvents.h"
#include "garage/views/ScreenViewHider.h"
#include "garage/views/ScreenViewManager.h"
#include "tests/garage/ui/GarageUiTest.h"

namespace garage {
namespace {

using Events = std::vector<std::string>;
using engine::Vector3;

// A step that counts its forward plays.
struct Counter : UIAnimActionBase {
  // Points at a count owned by the test. It has no null check, so it must be set before the first
  // forward play dereferences it.
  int* n = nullptr;
  void PlayForwardImmediateLogic() override {}
  void PlayBackImmediateLogic() override {}
  engine::Tween PlayForwardLogic() override {
    // One count for each animated forward play. The immediate plays and the play back leave the
    // number alone, so it shows how often the whole animation was started.
    ++*n;
    return {};
  }
  engine::Tween PlayBackLogic() override { return {}; }
};

// Builds views and stacks in the test scene and keeps one event list for the views made through
// MakeView. Each entry carries the view's name, so the order between different views can be
// compared as well.
class ScreenViewTest : public test::GarageUiTest {
 protected:
  // Adds the view to its own element and, for canvas views, gives it the wanted number of child
  // panels. The awake batch is open until the return, so the entries are in place when the view
  // wakes.
  template <typename View>
  View* MakeView(const std::string& name, int entries = 1) {
    engine::GameObject* go = Element(name)->gameObject();
    engine::AwakeBatch batch;
    auto* view = go->AddComponent<View>();
    // Must be decided at compile time: a plain ScreenView has no m_entries, and with an ordinary
    // if the template would not compile for it.
    if constexpr (std::is_base_of_v<CanvasScreenView, View>) {
      for (int i = 0; i < entries; ++i) {
        engine::GameObject* panel = Element(name + "Panel" + std::to_string(i), go->transform())->gameObject();
        CanvasEntry entry;
        entry.canvasGroup = panel->AddComponent<engine::CanvasGroup>();
        // Starts transparent, so that a first Show has the full half second of fade ahead of it.
        entry.canvasGroup->SetAlpha(0.0f);
        view->m_entries.push_back(entry);
      }
    }
    Record(view, name);
    return view;
  }
  // The name is copied into the four handlers because the parameter is gone by the time the events
  // fire.
  void Record(ScreenView* view, const std::string& name) {
    view->showing += [this, name] { events.push_back(name + " showing"); };
    view->shown += [this, name] { events.push_back(name + " shown"); };
    view->hiding += [this, name] { events.push_back(name + " hiding"); };
    view->hidden += [this, name] { events.push_back(name + " hidden"); };
  }
  // Gives the view a camera target on an object of its own, outside the view's hierarchy, so the
  // pose passed in is the world pose that the tests compare with.
  engine::Transform* Anchor(ScreenView* view, Vector3 position, Vector3 euler = Vector3::Zero()) {
    auto* anchor = engine::GameObject::Create(view->gameObject()->Name() + "Anchor")->transform();
    anchor->SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
    view->SetTarget(anchor);
    return anchor;
  }
  // Holder and default view are assigned while the batch is open, before the stack wakes. Naming a
  // default view does not push it: the first TransitionTo still reports null as the view before.
  ScreenViewManager* MakeStack(ScreenView* defaultView) {
    engine::GameObject* go = engine::GameObject::Create("ScreenViewManager");
    engine::AwakeBatch batch;
    auto* stack = go->AddComponent<ScreenViewManager>();
    stack->m_cameraHolder = engine::GameObject::Create("CameraHolder")->transform();
    stack->m_defaultView = defaultView;
    return stack;
  }
  // A view that was pushed twice appears twice, which the stack tests rely on.
  static std::vector<std::string> Names(const ScreenViewManager* stack) {
    std::vector<std::string> names;
    for (ScreenView* v : stack->Stack()) names.push_back(v->gameObject()->Name());
    return names;
  }

  Events events;
};

// The two kinds differ in when they complete. A plain view has nothing to wait for: it raises its
// end event before its start event, and the state is left at Showing or Hiding. A canvas view
// raises the start event, fades, and then raises the end event and reaches Shown or Hidden.
TEST_F(ScreenViewTest, StepOrdersOfThePlainAndTheCanvasView) {
  struct Case {
    const char* what;
    std::function<void(ScreenView*)> act;
    double wait;  // seconds stepped afterwards
    Events expected;
    ToggleState state;
    bool active;
  };
  // The cases are steps of one story, not independent: each starts from the state the one before
  // left. The event list is cleared first, so an empty expectation means that this call raised
  // nothing.
  auto Run = [this](ScreenView* view, const auto& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      events.clear();
      c.act(view);
      StepFor(c.wait);
      EXPECT_EQ(events, c.expected);
      EXPECT_EQ(view->state(), c.state);
      EXPECT_EQ(view->gameObject()->ActiveSelf(), c.active);
    }
  };
  {
    SCOPED_TRACE("plain view");
    auto* view = MakeView<ScreenView>("Plain");
    // The repeated calls expect no events, since a view already Showing ignores Show and one
    // already Hiding ignores Hide. The immediate calls raise start before end and do reach Shown
    // and Hidden.
    const Case cases[] = {
        {"Show", [](ScreenView* v) { v->Show(); }, 0, {"Plain shown", "Plain showing"}, ToggleState::Showing, true},
        {"Show again while Showing", [](ScreenView* v) { v->Show(); }, 0, {}, ToggleState::Showing, true},
        {"Hide", [](ScreenView* v) { v->Hide(); }, 0, {"Plain hidden", "Plain hiding"}, ToggleState::Hiding, false},
        {"Hide again while Hiding", [](ScreenView* v) { v->Hide(); }, 0, {}, ToggleState::Hiding, false},
        {"ShowImmediately",
         [](ScreenView* v) { v->ShowImmediately(); },
         0,
         {"Plain showing", "Plain shown"},
         ToggleState::Shown,
         true},
        {"HideImmediately",
         [](ScreenView* v) { v->HideImmediately(); },
         0,
         {"Plain hiding", "Plain hidden"},
         ToggleState::Hidden,
         false},
    };
    Run(view, cases);
  }
  {
    SCOPED_TRACE("canvas view");
    auto* view = MakeView<CanvasScreenView>("Canvas");
    engine::CanvasGroup* group = view->m_entries[0].canvasGroup.Get();
    // A fade takes 0.5 s, so 0.55 s steps past its end. The object has to stay active while
    // Hiding, or the fade could not be seen, and goes inactive with the hidden event. In the last
    // two cases Show interrupts a hide after 0.25 s: the abandoned hide must not raise its hidden
    // event later.
    const Case cases[] = {
        {"Show", [](ScreenView* v) { v->Show(); }, 0, {"Canvas showing"}, ToggleState::Showing, true},
        {"its fade ends", [](ScreenView*) {}, 0.55, {"Canvas shown"}, ToggleState::Shown, true},
        {"Show again while Shown", [](ScreenView* v) { v->Show(); }, 0, {}, ToggleState::Shown, true},
        {"Hide", [](ScreenView* v) { v->Hide(); }, 0, {"Canvas hiding"}, ToggleState::Hiding, true},
        {"its fade ends", [](ScreenView*) {}, 0.55, {"Canvas hidden"}, ToggleState::Hidden, false},
        {"ShowImmediately",
         [](ScreenView* v) { v->ShowImmediately(); },
         0,
         {"Canvas showing", "Canvas shown"},
         ToggleState::Shown,
         true},
        {"Hide, then Show half-way",
         [](ScreenView* v) { v->Hide(); },
         0.25,
         {"Canvas hiding"},
         ToggleState::Hiding,
         true},
        {"Show", [](ScreenView* v) { v->Show(); }, 0.55, {"Canvas showing", "Canvas shown"}, ToggleState::Shown, true},
    };
    Run(view, cases);
    // Checked after the interrupted hide: the group must be back at full alpha and take input
    // again, not be left where the hide stopped.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
  }
  // Among the plain view's three hides, the repeated one is the one that found it in Hiding. The
  // first found Showing and the immediate one found Shown.
  EXPECT_TRUE(engine.HasLog("Hiding (Plain)")) << "a hide writes the state it found";
}

// With no fade to wait for, start and end are raised inside the call, in that order, and no frame
// is stepped here. Unlike the plain view, this one does reach Shown and Hidden.
TEST_F(ScreenViewTest, ACanvasViewWithoutEntriesCompletesAtOnce) {
  auto* view = MakeView<CanvasScreenView>("Empty", 0);
  view->Show();
  EXPECT_EQ(events, (Events{"Empty showing", "Empty shown"}));
  EXPECT_EQ(view->state(), ToggleState::Shown);
  events.clear();
  view->Hide();
  EXPECT_EQ(events, (Events{"Empty hiding", "Empty hidden"}));
  EXPECT_EQ(view->state(), ToggleState::Hidden);
  // The temporary fades must cope with an empty list too: there is no first entry to read an alpha
  // from, and no fade is left running.
  view->FadeIn();
  view->FadeOut();
  EXPECT_FALSE(view->IsFadingOut());
}

// The end of the view's show hangs on m_entries[0]. Further entries may still be fading when shown
// is raised, so a handler must not expect them to be opaque.
TEST_F(ScreenViewTest, OnlyTheFirstEntryCompletesTheView) {
  auto* view = MakeView<CanvasScreenView>("Two", 2);
  view->m_entries[1].canvasGroup->SetAlpha(0.0f);
  float secondAtShown = -1.0f;
  // The alpha is sampled inside the event because after the 0.6 s wait both entries have arrived
  // at 1 and the difference is gone.
  view->shown += [&] { secondAtShown = view->m_entries[1].canvasGroup->Alpha(); };
  view->Show();
  StepFor(0.6);
  EXPECT_LT(secondAtShown, 1.0f) << "the second entry was still fading";
  EXPECT_FLOAT_EQ(view->m_entries[1].canvasGroup->Alpha(), 1.0f);
}

// SetState puts state, alpha, canvas and object in place with no fade and no frame stepped. The
// canvas is switched along because the entry opts in through canToggleCanvas.
TEST_F(ScreenViewTest, SetStateAndTogglingTheEntries) {
  auto* view = MakeView<CanvasScreenView>("Toggled");
  CanvasEntry& entry = view->m_entries[0];
  entry.canToggleCanvas = true;
  auto* canvas = entry.canvasGroup->gameObject()->AddComponent<engine::Canvas>();
  entry.canvas = canvas;
  view->SetState(true);
  EXPECT_EQ(view->state(), ToggleState::Shown);
  EXPECT_TRUE(canvas->Enabled());
  EXPECT_FLOAT_EQ(entry.canvasGroup->Alpha(), 1.0f);
  // The canvas has to keep drawing during the fade, so it is looked at after 0.55 s, when the 0.5
  // s hide is over.
  view->Hide();
  StepFor(0.55);
  EXPECT_FALSE(canvas->Enabled()) << "switched off at the end of the hide";
  view->ShowImmediately();
  EXPECT_TRUE(canvas->Enabled());
  EXPECT_TRUE(events.back() == "Toggled shown");
  view->SetState(false);
  EXPECT_FALSE(view->gameObject()->ActiveSelf());
  EXPECT_FALSE(canvas->Enabled());
}

// The speed of a temporary fade is fixed, not its duration: a full fade takes 0.5 s, so fading out
// takes alpha * 0.5 s and fading in (1 - alpha) * 0.5 s. From 0.5 both directions need 0.25 s.
TEST_F(ScreenViewTest, TemporaryFadesLastTheShareStillToGo) {
  struct Case {
    float alpha;
    bool in;
    double seconds;
  };
  const Case cases[] = {{1.0f, false, 0.5}, {0.5f, false, 0.25}, {0.5f, true, 0.25}, {0.0f, true, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.in ? "in from " : "out from ") << c.alpha);
    auto* view = MakeView<CanvasScreenView>("Fading");
    // Has to come before SetAlpha, because SetState(true) puts the alpha at 1 and would overwrite
    // the starting value of the case.
    view->SetState(true);
    view->m_entries[0].canvasGroup->SetAlpha(c.alpha);
    if (c.in) {
      view->FadeIn();
      EXPECT_TRUE(view->IsFadingIn());
    } else {
      view->FadeOut();
      EXPECT_TRUE(view->IsFadingOut());
    }
    // Brackets the end of the fade by one frame on either side. With frames of 1/64 s, 0.5 s is 32
    // frames, so the fade must still run after 31 and be over after 33; for 0.25 s it is 15 and
    // 17.
    StepFor(c.seconds - test::kStep);
    EXPECT_TRUE(c.in ? view->IsFadingIn() : view->IsFadingOut());
    StepFor(2 * test::kStep);
    EXPECT_FALSE(c.in ? view->IsFadingIn() : view->IsFadingOut());
    EXPECT_FLOAT_EQ(view->m_entries[0].canvasGroup->Alpha(), c.in ? 1.0f : 0.0f);
    EXPECT_EQ(view->state(), ToggleState::Shown) << "the state stays";
  }
}

// The drag is handed to the view directly. At 0.6 s the fade out is over and the view has not
// begun to return; the delay and the way back must both fit into the following 1.0 s.
TEST_F(ScreenViewTest, DragFadesTheViewAwayAndBackAfterTheDelay) {
  auto* view = MakeView<ReactOnDragCanvasScreenView>("Garage");
  view->SetState(true);
  engine::CanvasGroup* group = view->m_entries[0].canvasGroup.Get();
  view->HandleInput(engine::Vector2(3, 0));
  StepFor(0.6);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  // A faded view must stop taking input as well, or its invisible buttons would still react.
  EXPECT_FALSE(group->Interactable());
  StepFor(1.0);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(group->Interactable());
}

// The old view reads m_disableOnAwake while waking, so it is built by hand here: the canvas, the
// group and the flag have to be assigned before the inner block closes the batch. The expectations
// stand after the block, when the view is awake.
TEST_F(ScreenViewTest, OldCanvasViewTakesItsStateWhenItWakes) {
  for (bool disable : {true, false}) {
    engine::GameObject* go = Element("Old")->gameObject();
    OldCanvasScreenView* view = nullptr;
    {
      engine::AwakeBatch batch;
      view = go->AddComponent<OldCanvasScreenView>();
      view->m_canvas = go->AddComponent<engine::Canvas>();
      view->m_canvasGroup = go->AddComponent<engine::CanvasGroup>();
      view->m_disableOnAwake = disable;
    }
    EXPECT_EQ(view->state(), disable ? ToggleState::Hidden : ToggleState::Shown);
    EXPECT_EQ(view->m_canvas->Enabled(), !disable);
    EXPECT_TRUE(go->ActiveSelf()) << "its object stays as it is";
    // Show is tried from the Hidden start alone; in the other round the view is already Shown and
    // there would be nothing to fade.
    if (disable) {
      view->Show();
      StepFor(0.55);
      EXPECT_EQ(view->state(), ToggleState::Shown);
      EXPECT_FLOAT_EQ(view->m_canvasGroup->Alpha(), 1.0f);
    }
  }
}

// The stack is a history, so a view may be in it more than once as long as it is not pushed onto
// itself. Going back pops one entry, and the bottom must never be left empty: a lone default view
// stays, a lone other view is replaced by the default.
TEST_F(ScreenViewTest, StackPushesAgainGoesBackAndKeepsTheDefaultView) {
  auto* a = MakeView<ScreenView>("A");
  auto* b = MakeView<ScreenView>("B");
  ScreenViewManager* stack = MakeStack(a);
  std::vector<std::pair<ScreenView*, ScreenView*>> changes;
  // The event belongs to the class, not to one stack, so this handler would also hear the stacks
  // made further down. The recorded changes are therefore checked before those exist.
  ScreenViewManager::ViewChanged() += [&](ScreenView* p, ScreenView* c) { changes.emplace_back(p, c); };

  stack->TransitionTo(a);
  stack->TransitionTo(b);
  stack->TransitionTo(a);
  stack->TransitionTo(a);  // the current view: nothing
  stack->TransitionTo(nullptr);
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"A", "B", "A"}));
  // Five calls, three changes: the repeated view and the null raise nothing.
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0], std::make_pair(static_cast<ScreenView*>(nullptr), static_cast<ScreenView*>(a)));

  // The first call pops the upper A and the second pops B, so the last recorded change runs from B
  // to the A at the bottom.
  stack->TransitionToPrevious();
  stack->TransitionToPrevious();
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"A"}));
  EXPECT_EQ(changes.back(), std::make_pair(static_cast<ScreenView*>(b), static_cast<ScreenView*>(a)));
  stack->TransitionToPrevious();
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"A"})) << "a lone default view stays";
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);

  // A lone other view: popped, and the default view comes up with one error line.
  stack->TransitionToPrevious();
  auto* other = MakeView<ScreenView>("Other");
  ScreenViewManager* second = MakeStack(a);
  // Other is not the default view, so popping it would empty the stack. The default view is pushed
  // in its place and the fallback is logged as an error, unlike the silent stay above.
  second->TransitionTo(other);
  second->TransitionToPrevious();
  EXPECT_EQ(Names(second), (std::vector<std::string>{"A"}));
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 1);
  // The error count runs on over the whole test, so the fallback of this stack brings it from 1 to
  // 2.
  ScreenViewManager* third = MakeStack(a);
  third->TransitionTo(other);
  third->TransitionToPreviousImmediately();
  EXPECT_EQ(Names(third), (std::vector<std::string>{"A"})) << "the immediate twin never leaves the menu without a view";
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 2);
}

// The second call finds Main already on top. It is Hidden straight after the call, with no fade,
// and is neither pushed again nor removed: a caller cannot use ShowDefaultView to refresh a
// visible default view.
TEST_F(ScreenViewTest, ShowDefaultViewOnTopLeavesItHidden) {
  auto* main = MakeView<CanvasScreenView>("Main");
  ScreenViewManager* stack = MakeStack(main);
  stack->ShowDefaultView();
  StepFor(0.55);
  EXPECT_EQ(main->state(), ToggleState::Shown);
  stack->ShowDefaultView();
  EXPECT_EQ(main->state(), ToggleState::Hidden);
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"Main"}));
}

TEST_F(ScreenViewTest, TheCameraHolderEasesByTheSmoothingShare) {
  struct Case {
    float smoothing;
    float share;  // of the way covered in one frame of 1/64 s
  };
  const float d = static_cast<float>(test::kStep);
  // The share is an interpolation from 1 to the frame time d by the smoothing. With d = 0.015625,
  // smoothing 0.9 gives 1 - 0.984375 * 0.9 = 0.1140625, so the holder moves from 0 to about 11.41
  // of 100; 0.5 gives about 50.78. Smoothing is clamped to 0..1: 2 acts like 1 and -1 like 0.
  const Case cases[] = {{0.9f, 1.0f + (d - 1.0f) * 0.9f},
                        {0.5f, 1.0f + (d - 1.0f) * 0.5f},
                        {0.0f, 1.0f},
                        {1.0f, d},
                        {2.0f, d},
                        {-1.0f, 1.0f}};
  auto* a = MakeView<ScreenView>("A");
  Anchor(a, Vector3(100, 0, 0), Vector3(0, 90, 0));
  ScreenViewManager* stack = MakeStack(a);
  stack->TransitionTo(a);
  engine.Step(10);  // a settled smoothed frame time
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smoothing);
    stack->m_animationSmoothing = c.smoothing;
    // Puts the holder back to the start, so that the x after one frame is the share of that case
    // times 100.
    stack->m_cameraHolder->SetPositionAndRotation(Vector3::Zero(), engine::Quaternion::Identity());
    engine.Step();
    EXPECT_NEAR(stack->m_cameraHolder->Position().x, 100.0f * c.share, 1e-3f);
  }
  stack->m_animationSmoothing = 0.9f;
  stack->m_escapeButtonTransitionsToPreviousView = false;
  // At 0.9 some 0.886 of the remaining way is left after each frame. After 200 frames that is far
  // below the tolerance, so the holder counts as arrived.
  engine.Step(200);
  EXPECT_NEAR(stack->m_cameraHolder->Position().x, 100.0f, 1e-3f) << "the camera eases without the back key";
  EXPECT_NEAR(stack->m_cameraHolder->EulerAngles().y, 90.0f, 0.05f);
}

// An immediate transition does not put the camera at the new view. It puts the holder where the
// left view's anchor is, at 10, and the next frames ease it towards 50 from there.
TEST_F(ScreenViewTest, ImmediateTransitionStartsTheHolderAtTheLeftViewsAnchor) {
  auto* a = MakeView<ScreenView>("A");
  auto* b = MakeView<ScreenView>("B");
  Anchor(a, Vector3(10, 0, 0));
  Anchor(b, Vector3(50, 0, 0));
  ScreenViewManager* stack = MakeStack(a);
  stack->m_cameraHolder->SetPosition(Vector3(-7, 0, 0));
  stack->TransitionToImmediately(a);
  EXPECT_EQ(stack->m_cameraHolder->Position(), Vector3(-7, 0, 0)) << "no view before: the holder stays";
  stack->TransitionToImmediately(b);
  EXPECT_EQ(stack->m_cameraHolder->Position(), Vector3(10, 0, 0));
  engine.Step();
  // Only the direction is checked, since the smoothing is left at its default here.
  EXPECT_GT(stack->m_cameraHolder->Position().x, 10.0f);
}

// The switch decides about the key alone. While it is off the press is ignored and B stays
// current; once it is on, one press pops one view.
TEST_F(ScreenViewTest, BackKeyGoesBackOneView) {
  auto* a = MakeView<ScreenView>("A");
  auto* b = MakeView<ScreenView>("B");
  ScreenViewManager* stack = MakeStack(a);
  stack->TransitionTo(a);
  stack->TransitionTo(b);
  stack->m_escapeButtonTransitionsToPreviousView = false;
  engine::ScriptedInput::PressKey(engine::KeyCode::Escape);
  engine.Step(2);
  EXPECT_EQ(stack->currentView(), b);
  stack->m_escapeButtonTransitionsToPreviousView = true;
  engine::ScriptedInput::PressKey(engine::KeyCode::Escape);
  engine.Step(2);
  EXPECT_EQ(stack->currentView(), a);
}

TEST_F(ScreenViewTest, CopyTransformFollowsTheCurrentAnchorByAxisMask) {
  struct Case {
    // The masks add up bits: 1 for x, 2 for y and 4 for z, so 7 copies all three. For 1 | 4 the
    // position becomes x = 1 + 10 = 11 and z = 3, while y keeps the follower's own -1. Rotation
    // mask 2 takes the yaw, 30 + 5 = 35.
    int positionAxis;
    int rotationAxis;
    Vector3 position;
    float yaw;
  };
  // The current view's anchor is at (1, 2, 3) turned 30 degrees; the offset adds (10, 0, 0) and 5 degrees.
  const Case cases[] = {
      {7, 7, Vector3(11, 2, 3), 35.0f},
      {1 | 4, 0, Vector3(11, -1, 3), 0.0f},
      {0, 2, Vector3(-1, -1, -1), 35.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.positionAxis << "/" << c.rotationAxis);
    auto* current = MakeView<ScreenView>("Garage");
    Anchor(current, Vector3(1, 2, 3), Vector3(0, 30, 0));
    auto* follower = MakeView<CopyTransformCanvasScreenView>("Tuning");
    // The follower's own anchor starts at -1 on each axis, a value the copied pose does not have,
    // so an axis left out by the mask can be told from a copied one.
    engine::Transform* own = Anchor(follower, Vector3(-1, -1, -1));
    follower->m_positionAxis = c.positionAxis;
    follower->m_rotationAxis = c.rotationAxis;
    follower->m_positionOffset = Vector3(10, 0, 0);
    follower->m_rotationOffset = engine::Quaternion::Euler(0, 5, 0);
    ScreenViewManager* stack = MakeStack(current);
    // The follower has to exist before this call. No frame is stepped before the checks, so the
    // copy is made within the transition itself.
    stack->TransitionTo(current);
    EXPECT_NEAR((own->Position() - c.position).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(own->EulerAngles().y, c.yaw, 1e-3f);
    // Retires this follower, so that it takes no part in the transition of the next case.
    follower->gameObject()->SetActive(false);
  }
}

// Wires a canvas view to its helpers and runs one show, hide and show again through them. The
// relay passes on events, the hider makes the view give way to another, the button fades along,
// and the listener starts the logo's animation.
TEST_F(ScreenViewTest, CompanionsOfAView) {
  auto* view = MakeView<CanvasScreenView>("Main");
  auto* other = MakeView<ScreenView>("Settings");
  engine::GameObject* go = view->gameObject();
  Events forwarded;
  ScreenViewEvents* relay = nullptr;
  ScreenViewHider* hider = nullptr;
  ButtonSettings* settings = nullptr;
  CanvasGroupAnimation* fade = nullptr;
  UIAnimation* animation = nullptr;
  int animations = 0;
  {
    // The helpers refer to each other and to the views, so they are all assigned before the batch
    // ends and lets them wake.
    engine::AwakeBatch batch;
    relay = go->AddComponent<ScreenViewEvents>();
    relay->m_shown += [&] { forwarded.push_back("shown"); };
    relay->m_hiding += [&] { forwarded.push_back("hiding"); };
    hider = engine::GameObject::Create("Hider")->AddComponent<ScreenViewHider>();
    // While a view of this list is shown, _current has to be hidden; when it is hidden again,
    // _current comes back.
    hider->_screenViewHiders = {other};
    hider->_current = view;
    engine::GameObject* button = Element("SettingsButton")->gameObject();
    fade = button->AddComponent<CanvasGroupAnimation>();
    fade->m_group = button->AddComponent<engine::CanvasGroup>();
    fade->m_group->SetAlpha(0.0f);
    settings = button->AddComponent<ButtonSettings>();
    settings->_screenView = view;
    settings->_canvasGroupAnimation = fade;
    animation = Element("Logo", go->transform())->gameObject()->AddComponent<UIAnimation>();
    auto* listener = go->AddComponent<ScreenViewUIAnimListener>();
    listener->AddAnimation(animation, false);
  }
  // The logo must not play just because its object becomes active with the view, or the count of 1
  // below would not prove that the listener started it.
  animation->_playWhenEnabled = false;
  engine.Step();  // the hider subscribes before its first frame
  // Count forward plays through a step of the animation.
  auto* counter = animation->gameObject()->AddComponent<Counter>();
  // Set before the step joins the animation, since a play would dereference it.
  counter->n = &animations;
  animation->AddAnimation(counter, false, 0.0f);

  view->Show();
  StepFor(0.55);
  EXPECT_EQ(forwarded, (Events{"shown"}));
  EXPECT_EQ(animations, 1) << "the listener starts the animations when the view is shown";
  // The button's fade needs time beyond the view's own, hence the extra wait here and the sum of
  // both waits after the hide.
  StepFor(0.4);
  EXPECT_FLOAT_EQ(fade->m_group->Alpha(), 1.0f) << "the settings button fades in with the view";

  // A plain view raises its events inside this call, so the hider reacts without a frame. It
  // starts an ordinary hide, which is why the view is Hiding and not yet Hidden.
  other->ShowImmediately();
  EXPECT_EQ(view->state(), ToggleState::Hiding) << "the hider's view gave way";
  EXPECT_EQ(forwarded, (Events{"shown", "hiding"}));
  StepFor(0.55 + 0.4);
  EXPECT_EQ(view->state(), ToggleState::Hidden);
  EXPECT_FLOAT_EQ(fade->m_group->Alpha(), 0.0f);
  // The way back is an ordinary show too, so the canvas view is Showing until its fade ends.
  other->HideImmediately();
  EXPECT_EQ(view->state(), ToggleState::Showing) << "and came back";
}

}  // namespace
}  // namespace garage
