/*
 * Derives the time left from a start time and a length instead of counting frames down. Update
 * checks it each frame, and pausing works by moving the start.
 */
#include "garage/ui/widgets/SimpleTimer.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace garage {

void SimpleTimer::SetTime(engine::TimeSpan time) {
  m_timestamp = engine::DateTime::Now();
  m_lastSeen = m_timestamp;
  m_deltaTime = time;
  // A positive length re-arms a finished timer; zero or less leaves it finished, with no new
  // event.
  if (m_finished) m_finished = time <= engine::TimeSpan::Zero;
  ShowTime(GetTimeLeft());
}

engine::TimeSpan SimpleTimer::GetTimeLeft() const { return m_deltaTime - (engine::DateTime::Now() - m_timestamp); }

void SimpleTimer::Play() {
  if (!m_paused) return;
  m_paused = false;
  paused.Invoke(false);
}

void SimpleTimer::Pause() {
  if (m_paused) return;
  m_paused = true;
  // Only time after this moment is added to the start, so the part of the frame already run still
  // counts.
  m_lastSeen = engine::DateTime::Now();
  paused.Invoke(true);
}

void SimpleTimer::Finish() {
  if (m_finished) return;
  // Set before the events, so a listener calling Finish again returns at once.
  m_finished = true;
  finished.Invoke();
  m_finishedEvent.Invoke();
  ShowTime(engine::TimeSpan::Zero);
}

void SimpleTimer::Update() {
  const engine::DateTime now = engine::DateTime::Now();
  const engine::TimeSpan sinceLast = now - m_lastSeen;
  m_lastSeen = now;
  if (m_finished) return;
  if (m_paused) {
    // The start moves with the clock, so the time left stands still.
    m_timestamp += sinceLast;
    return;
  }
  const engine::TimeSpan left = GetTimeLeft();
  if (left <= engine::TimeSpan::Zero) {
    Finish();
    return;
  }
  const int second = left.Seconds();
  if (second == m_secondCached) return;
  m_secondCached = second;
  ShowTime(left);
}

void SimpleTimer::ShowTime(engine::TimeSpan span) {
  if (!m_timeLeftText) return;
  try {
    m_timeLeftText->SetText(span.ToString(m_timeFormat));
  } catch (const std::invalid_argument& e) {
    // A bad format would fail on every redraw, so it is logged only once.
    if (!m_formatReported) engine::Debug::LogError(engine::Str("SimpleTimer: ", e.what()));
    m_formatReported = true;
  }
}

}  // namespace garage
