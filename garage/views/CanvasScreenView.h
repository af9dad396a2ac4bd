#pragma once
// CanvasScreenView: a view made of canvas entries whose canvas groups fade in and out
// (in-out sine, m_animationTime seconds, after m_delayOnShow / m_delayOnHide). Entries
// are visited in order, and the first entry's fade completes the view: other entries
// may still be fading when `shown` is raised. A view without entries completes its
// show and hide at once.
//
// An entry with canToggleCanvas is switched on and off with the view: its canvas
// (or, without one, its group's object). Interaction and pointer blocking are off
// while the view hides and from the start of a show until it completes.
//
// FadeIn and FadeOut are temporary fades over the share of m_animationTime still to
// go (from the first entry's alpha); they leave the view's state alone.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "garage/views/ScreenView.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace garage {

struct CanvasEntry {
  engine::Ref<engine::Canvas> canvas;            // may be empty
  engine::Ref<engine::CanvasGroup> canvasGroup;  // the group whose alpha is driven
  engine::Tween animationTween;                  // the tween now running on it
  bool canToggleCanvas = false;
};

class CanvasScreenView : public ScreenView {
 public:
  std::vector<CanvasEntry> m_entries;
  bool m_disableOnAwake = false;
  float m_delayOnShow = 0.0f;
  float m_delayOnHide = 0.0f;

  bool IsFadingIn() const { return m_fadingIn; }
  bool IsFadingOut() const { return m_fadingOut; }

  void SetState(bool shown) override;
  void FadeIn() override;
  void FadeInInternal(float time) override;
  void FadeOut() override;
  void FadeOutInternal(float time) override;

  void Awake() override;

 protected:
  void ShowInternal() override;
  void ShowImmediatelyInternal() override;
  void HideInternal() override;
  void HideImmediatelyInternal() override;
  void OnShowCompleteInternal() override;
  void OnHideCompleteInternal() override;
  // The ends of the temporary fades, from the first entry's tween: a fade in leaves
  // the view interactive again; neither changes its state.
  void OnFadeInComplete();
  void OnFadeOutComplete();

  bool m_fadingIn = false;
  bool m_fadingOut = false;

 private:
  static void Switch(CanvasEntry& entry, bool on);
  static void Kill(CanvasEntry& entry);
  static void SetInteractive(CanvasEntry& entry, bool on);
  // Fades the entry's group to alpha over time after delay; empty without a group.
  static engine::Tween Fade(CanvasEntry& entry, float alpha, float time, float delay);
  float FirstAlpha() const;
};

}  // namespace garage
