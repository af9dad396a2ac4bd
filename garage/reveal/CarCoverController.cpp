/*
 * Runs the cover's burn as two tweens, one for progress and one for edge size, over a stored flag
 * for each car. Awake sets the cover from that flag, and Start or the show button leads through
 * PlayIfEnabled to PlayAnimation. The tween handles double as state: while both are set, playing
 * means resuming. The end of the progress tween hides the cover.
 */
#include "garage/reveal/CarCoverController.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "framework/timing/RoutineHandler.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/reveal/CombustionEffect.h"

namespace garage {

engine::GameObject* CarCoverController::Cover() const {
  CombustionEffect* effect = m_effect.Get();
  return effect ? effect->gameObject() : nullptr;
}

std::string CarCoverController::Key() const {
  const PreviewCar* car = m_settings.Get();
  return car ? GetKey(car->config().stringId()) : std::string();
}

bool CarCoverController::wasShown() const {
  const std::string key = Key();
  // Without a car the key is empty and the cover counts as not yet burnt.
  return !key.empty() && engine::PlayerPrefs::GetInt(key, 0) > 0;
}

void CarCoverController::Record() const {
  const std::string key = Key();
  if (!key.empty()) engine::PlayerPrefs::SetInt(key, 1);
}

void CarCoverController::Awake() {
  if (engine::GameObject* cover = Cover()) cover->SetActive(!wasShown());
  m_initialized = true;
}

void CarCoverController::Start() {
  if (!wasShown() && m_playOnAwake) PlayIfEnabled();
}

void CarCoverController::PlayIfEnabled() {
  engine::GameObject* cover = Cover();
  // An inactive cover means there is nothing left to burn, so a press does nothing.
  if (cover && cover->ActiveSelf()) PlayAnimation();
}

// Waits for Awake before writing the flag, since Awake reads it to decide whether the cover
// stands. The Ref also ends the wait if the controller is destroyed.
engine::Routine CarCoverController::RecordWhenInitialized() {
  engine::Ref<CarCoverController> self(this);
  const engine::WaitUntil ready([self] { return !self || self->m_initialized; });
  co_await ready;
  if (!self) co_return;
  self->Record();
  // Clearing the handle tells OnDisable that no record is pending.
  self->m_delayRoutine = {};
}

void CarCoverController::PlayAnimation() {
  if (m_initialized) {
    Record();
  } else if (!m_delayRoutine) {
    // The handle test above keeps repeated plays from starting a second wait.
    m_delayRoutine = framework::RoutineHandler::StartOnScene(RecordWhenInitialized());
  }
  // A paused (or running) reveal goes on.
  if (m_progressTween && m_edgeSizeTween) {
    m_progressTween.Play();
    m_edgeSizeTween.Play();
    return;
  }
  engine::GameObject* cover = Cover();
  if (cover) cover->SetActive(true);
  m_progressTween.Kill();
  m_edgeSizeTween.Kill();

  engine::Ref<CarCoverController> self(this);
  engine::Ref<CombustionEffect> effect = m_effect;
  // The tween's value is curve time and its length is the key span, so with linear ease the curve
  // runs at its own pace: keys at 0 and 1 take one second.
  const float from = m_progressCurve.FirstKeyTime(), to = m_progressCurve.LastKeyTime();
  m_progressTween = engine::Tweens::Virtual(from, to, to - from, [self, effect](float time) {
    if (self && effect) effect->SetProgress(self->m_progressCurve.Evaluate(time));
  });
  m_progressTween.SetEase(engine::Ease::Linear);
  m_progressTween.OnComplete([self] {
    if (!self) return;
    self->m_progressTween.Reset();
    if (engine::GameObject* c = self->Cover()) c->SetActive(false);
  });

  const float edgeFrom = m_edgeSizeCurve.FirstKeyTime(), edgeTo = m_edgeSizeCurve.LastKeyTime();
  m_edgeSizeTween = engine::Tweens::Virtual(edgeFrom, edgeTo, edgeTo - edgeFrom, [self, effect](float time) {
    if (self && effect) effect->SetEdgeSize(self->m_edgeSizeCurve.Evaluate(time));
  });
  m_edgeSizeTween.SetEase(engine::Ease::Linear);
  m_edgeSizeTween.OnComplete([self] {
    if (self) self->m_edgeSizeTween.Reset();
  });
}

void CarCoverController::PauseAnimation() {
  m_progressTween.Pause();
  m_edgeSizeTween.Pause();
}

void CarCoverController::ResetAnimation() {
  m_progressTween.Kill();
  m_edgeSizeTween.Kill();
  // Empty handles make the next PlayAnimation build new tweens instead of resuming.
  m_progressTween.Reset();
  m_edgeSizeTween.Reset();
  if (CombustionEffect* effect = m_effect.Get()) {
    effect->SetProgress(m_progressCurve.Evaluate(0.0f));
    effect->SetEdgeSize(m_edgeSizeCurve.Evaluate(0.0f));
  }
  if (engine::GameObject* cover = Cover()) cover->SetActive(true);
}

void CarCoverController::Hide() {
  if (engine::GameObject* cover = Cover()) cover->SetActive(false);
}

void CarCoverController::OnDisable() {
  // Completing runs each tween's end: the cover ends hidden.
  if (m_progressTween) m_progressTween.Complete();
  if (m_edgeSizeTween) m_edgeSizeTween.Complete();
  m_progressTween.Reset();
  m_edgeSizeTween.Reset();
  // A record still waiting is written now, so disabling early does not lose it.
  if (m_delayRoutine) {
    framework::RoutineHandler::Stop(m_delayRoutine);
    m_delayRoutine = {};
    Record();
  }
}

void CarCoverController::OnDestroy() {
  // Here the tweens are killed, not completed, so their end callbacks are not needed during
  // destruction.
  m_progressTween.Kill();
  m_edgeSizeTween.Kill();
}

}  // namespace garage
