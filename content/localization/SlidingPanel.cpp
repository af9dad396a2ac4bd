/*
 * Moves a panel between a closed place at the local origin and an open one a panel's size away,
 * and turns its arrow along with it. Init collects the language toggles and sets the starting
 * state, and ShowMenu flips sliderShown and starts one routine for the arrow and one for the
 * panel. Both routines report to OnStopMove, which clears isMoving. The scroll to the current
 * language is left to the next frame through pendingScroll.
 */
#include "content/localization/SlidingPanel.h"

#include "engine/core/GameObject.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/timing/DoSmoothInstruction.h"
#include "framework/timing/NextFrameCall.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

// Slider is taken from the object's own transform, whatever was assigned before, and stays empty
// when that is no RectTransform; the moves are then skipped. An assigned scroller is kept.
void SlidingPanel::Awake() {
  Slider = dynamic_cast<engine::RectTransform*>(transform());
  if (!scroller) scroller = GetComponentInChildren<engine::ScrollRect>(true);
}

void SlidingPanel::Start() { Init(); }

void SlidingPanel::Init() {
  // Emptied first so that a repeated Init does not list the toggles twice, which would skew the
  // positions from GetScrollPos.
  children.clear();
  if (scroller) {
    if (engine::RectTransform* content = scroller->Content()) {
      for (LangToggle* toggle : content->gameObject()->GetComponentsInChildren<LangToggle>())
        children.emplace_back(toggle);
    }
  } else {
    framework::WYNDebugExtensions::Warning(framework::WYNDebug::Localization,
                                           "SlidingPanel have no ScrollRect in childrens");
  }
  if (Rotator) Rotator->SetLocalRotation(engine::Quaternion::Identity());
  isMoving = false;
  sliderShown = !default_hidden;
  if (default_hidden && Slider) {
    Vector2 closed = GetSlidingTarget(false, Slider->rect());
    Slider->SetLocalPosition({closed.x, closed.y, 0.0f});
  }
}

void SlidingPanel::ShowMenu() {
  // The running turn and slide are stopped first; otherwise they would go on writing the same
  // angle and position as the new ones.
  if (isMoving) StopAllRoutines();
  sliderShown = !sliderShown;
  if (sliderShown && scroller && !children.empty()) {
    Languages::Language current = Languages::GetLanguage();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
      if (children[i] && children[i]->lang == current) {
        // The index is kept in a field because the bound call takes no argument.
        pendingScroll = i;
        framework::NextFrameCall::Add(engine::Action<>::Bind(this, &SlidingPanel::ScrollToCurrent));
        break;
      }
    }
  }
  isMoving = true;
  if (Rotator) {
    // Starting from the present angle lets a reversal go on without a jump: stopped at 90 while
    // opening, the arrow turns from 90 back to 0, with the full sliderDeuration for it.
    float from = Rotator->LocalEulerAngles().z;
    framework::DoSmoothInstruction turn(from, sliderShown ? 180.0f : 0.0f, sliderDeuration,
                                        engine::Action<float>::Bind(this, &SlidingPanel::TurnRotator));
    turn.OnComplete(engine::Action<>::Bind(this, &SlidingPanel::OnStopMove));
    StartRoutine(turn.ToRoutine());
  }
  if (Slider) {
    Vector2 target = GetSlidingTarget(sliderShown, Slider->rect());
    framework::DoSmoothInstruction slide(Slider->LocalPosition(), {target.x, target.y, 0.0f}, sliderDeuration,
                                         engine::Action<Vector3>::Bind(this, &SlidingPanel::MoveSlider));
    slide.OnComplete(engine::Action<>::Bind(this, &SlidingPanel::OnStopMove));
    StartRoutine(slide.ToRoutine());
  }
}

// For a rect of 300 by 200 and the direction (0, 1) the open place is (0, 200); the closed one is
// (0, 0) for any size.
Vector2 SlidingPanel::GetSlidingTarget(bool show, const engine::Rect& rect) const {
  if (!show) return {0.0f, 0.0f};
  return {rect.width * slide_direction.x, rect.height * slide_direction.y};
}

// With five toggles, index 2 gives 2 / 4 = 0.5. Fewer than two toggles give 1, which also keeps
// the divisor from being zero.
float SlidingPanel::GetScrollPos(int active_item) const {
  int count = static_cast<int>(children.size());
  if (count < 2) return 1.0f;
  return static_cast<float>(active_item) / static_cast<float>(count - 1);
}

void SlidingPanel::ScrollToActive(float pos) {
  if (!scroller) return;
  if (scroller->Vertical()) {
    // The vertical axis is flipped: the first toggle's 0 becomes 1 and the last one's 1 becomes 0.
    // A scroller with both axes on is moved vertically only.
    scroller->SetVerticalNormalizedPosition(1.0f - pos);
  } else if (scroller->Horizontal()) {
    scroller->SetHorizontalNormalizedPosition(pos);
  }
}

void SlidingPanel::OnStopMove() { isMoving = false; }

void SlidingPanel::ScrollToCurrent() {
  if (pendingScroll >= 0) ScrollToActive(GetScrollPos(pendingScroll));
  // Resetting to -1 makes a further queued call do nothing until ShowMenu picks an index again.
  pendingScroll = -1;
}

void SlidingPanel::TurnRotator(float z) {
  if (!Rotator) return;
  // Only z is replaced, so a tilt around the other axes survives the turn.
  Vector3 angles = Rotator->LocalEulerAngles();
  Rotator->SetLocalEulerAngles({angles.x, angles.y, z});
}

void SlidingPanel::MoveSlider(Vector3 position) {
  if (Slider) Slider->SetLocalPosition(position);
}

}  // namespace content
