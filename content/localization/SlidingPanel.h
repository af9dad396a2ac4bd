#pragma once
// SlidingPanel: the panel that slides the list of language toggles in and out, with an
// optional arrow (Rotator) that turns half a turn as it opens. Opening scrolls the
// list so that the current language shows. A tap during a move reverses it from where
// the panel stands.

#include <vector>

#include "content/localization/LangToggle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace content {

class SlidingPanel : public engine::Behaviour {
 public:
  bool default_hidden = true;
  bool sliderShown = false;
  bool isMoving = false;
  engine::Ref<engine::RectTransform> Slider;
  engine::Ref<engine::RectTransform> Rotator;
  engine::Ref<engine::ScrollRect> scroller;
  // The open position as a multiple of the panel's size: y 1 slides up, y -1 down.
  engine::Vector2 slide_direction{0.0f, 1.0f};
  float sliderDeuration = 0.5f;
  std::vector<engine::Ref<LangToggle>> children;

  void Awake() override;
  void Start() override;
  virtual void Init();

  // Opens the closed panel, closes the open one.
  void ShowMenu();
  engine::Vector2 GetSlidingTarget(bool show, const engine::Rect& rect) const;
  // The list position that shows the toggle at that index (0 first, 1 last).
  float GetScrollPos(int active_item) const;
  void ScrollToActive(float pos);
  void OnStopMove();

 private:
  void ScrollToCurrent();
  void TurnRotator(float z);
  void MoveSlider(engine::Vector3 position);

  int pendingScroll = -1;
};

}  // namespace content
