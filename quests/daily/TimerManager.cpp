/*
 * Passes the persistent timer's event on through the manager's own OnTimeOver. Initialize has to
 * come before StartTimer: without a timer StartTimer only remembers the target, and no event
 * follows.
 */
#include "quests/daily/TimerManager.h"

#include "engine/core/GameObject.h"

namespace quests {

TimerManager::~TimerManager() {
  // The timer's object survives scene changes and can outlive the manager, so the handler bound to
  // this must go.
  if (auto* timer = _timer.Get()) timer->OnTimeOver -= engine::Action<>::Bind(this, &TimerManager::OnTimerOver);
}

void TimerManager::Initialize() {
  // A repeated call keeps the existing timer, so the handler is not bound twice.
  if (_timer) return;
  engine::GameObject* holder = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(holder);
  auto* timer = holder->AddComponent<DailyQuestsTimer>();
  timer->DeactivateTimer();
  timer->OnTimeOver += engine::Action<>::Bind(this, &TimerManager::OnTimerOver);
  _timer = timer;
}

void TimerManager::StartTimer(engine::DateTime target) {
  m_target = target;
  if (auto* timer = _timer.Get()) {
    timer->SetTargetDateTime(target);
    timer->ActivateTimer();
  }
}

engine::TimeSpan TimerManager::GetTimeLeft() const {
  if (auto* timer = _timer.Get()) return timer->GetTimeLeft();
  return m_target - engine::DateTime::Now();
}

}  // namespace quests
