#pragma once
// CarCoverController: the reveal of a new car in the garage. A car whose cover was never
// burnt stands under it; the reveal burns it away once (by itself when the preview
// starts with m_playOnAwake, or when the player presses the car view's show button),
// animating the effect's progress and edge size along two curves, and records under
// car id + "_CoverShown" that the car was revealed, so later visits show it uncovered.
// The record is written when the reveal starts, so an interrupted reveal does not come
// back; disabling the car mid-reveal ends it at once with the cover gone.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace garage {

class CombustionEffect;
class PreviewCar;

class CarCoverController : public engine::Behaviour {
 public:
  static constexpr const char* kCoverShownPostfix = "_CoverShown";

  bool m_playOnAwake = true;
  engine::Ref<PreviewCar> m_settings;
  engine::Ref<CombustionEffect> m_effect;
  engine::AnimationCurve m_progressCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve m_edgeSizeCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.2f);

  static std::string GetKey(const std::string& carId) { return carId + kCoverShownPostfix; }
  // The cover of this car was burnt before.
  bool wasShown() const;
  bool isInitialized() const { return m_initialized; }
  bool IsPlaying() const { return static_cast<bool>(m_progressTween) || static_cast<bool>(m_edgeSizeTween); }

  // Plays the reveal when the cover still stands (bound to the show button).
  void PlayIfEnabled();
  // Starts the reveal from the curves' first keys, or resumes a paused one.
  void PlayAnimation();
  void PauseAnimation();
  // Back to the covered car, the reveal stopped.
  void ResetAnimation();
  void Hide();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Cover() const;
  std::string Key() const;
  void Record() const;
  engine::Routine RecordWhenInitialized();

  engine::Tween m_progressTween;
  engine::Tween m_edgeSizeTween;
  engine::RoutineHandle m_delayRoutine;
  bool m_initialized = false;
};

}  // namespace garage
