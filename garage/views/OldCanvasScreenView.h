#pragma once
// OldCanvasScreenView: the earlier canvas view: one canvas and one canvas group, faded
// in and out (in-out sine); its scene object stays as it is. When it wakes it takes
// the state its m_disableOnAwake gives (hidden when set, shown otherwise).

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "garage/views/ScreenView.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace garage {

class OldCanvasScreenView : public ScreenView {
 public:
  engine::Ref<engine::Canvas> m_canvas;  // may be empty
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
  bool m_disableOnAwake = false;
  float m_delayOnShow = 0.0f;
  float m_delayOnHide = 0.0f;

  void SetState(bool shown) override;

  void Awake() override;

 protected:
  void ShowInternal() override;
  void ShowImmediatelyInternal() override;
  void HideInternal() override;
  void HideImmediatelyInternal() override;
  void OnShowCompleteInternal() override;
  void OnHideCompleteInternal() override;

 private:
  void KillTween();
  void SetInteractive(bool on);
  void EnableCanvas(bool on);
  void Fade(float alpha, float delay, bool showing);

  engine::Tween m_canvasTween;
};

}  // namespace garage
