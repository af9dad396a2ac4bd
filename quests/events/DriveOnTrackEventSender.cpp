/*
 * Gathers frame time in Update and publishes it in whole periods, while a scene-change handler
 * turns the component on or off by scene name.
 */
#include "quests/events/DriveOnTrackEventSender.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace quests {

namespace {
using SceneChange = engine::Action<engine::Scene, engine::Scene>;
}

void DriveOnTrackEventSender::Awake() {
  // Subscribed from Awake to OnDestroy, not per enable: the handler must still run while the
  // component is off, or nothing would turn it on again.
  engine::SceneManager::activeSceneChanged += SceneChange::Bind(this, &DriveOnTrackEventSender::OnActiveSceneChanged);
}

void DriveOnTrackEventSender::OnDestroy() {
  engine::SceneManager::activeSceneChanged -= SceneChange::Bind(this, &DriveOnTrackEventSender::OnActiveSceneChanged);
}

void DriveOnTrackEventSender::OnActiveSceneChanged(engine::Scene, engine::Scene next) {
  const std::string name = next.Name();
  SetEnabled(std::find(m_disabledScenes.begin(), m_disabledScenes.end(), name) == m_disabledScenes.end());
}

void DriveOnTrackEventSender::OnDisable() { m_accumulatedTime = 0.0f; }

void DriveOnTrackEventSender::Update() {
  // A period of zero would make the fmod below yield NaN.
  if (m_sendDelay <= 0.0f) return;
  m_accumulatedTime += engine::Time::DeltaTime();
  if (m_accumulatedTime < m_sendDelay) return;
  float sum = m_accumulatedTime;
  // With a period of 1 and a sum of 2.3, 0.3 stays and 2.0 is published.
  m_accumulatedTime = std::fmod(sum, m_sendDelay);
  QuestsContext::EventBus().Invoke(DriveOnTrackEvent(sum - m_accumulatedTime));
}

}  // namespace quests
