#pragma once
// SimpleTimer: a countdown shown as text. SetTime starts it from now (the device's
// local clock) for a length; it runs once Play is called and is redrawn each time the
// seconds of the time left change. It finishes once, as soon as the time left reaches
// zero: `finished`, then m_finishedEvent, and the text shows a zero span. While
// paused the time left stands still. It starts finished and paused.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"

namespace engine {
class Text;
}

namespace garage {

class SimpleTimer : public engine::Behaviour {
 public:
  engine::Event<> finished;
  engine::Event<bool> paused;                // true on pause, false on play
  engine::Ref<engine::Text> m_timeLeftText;  // optional
  std::string m_timeFormat = "d\\:hh\\:mm\\:ss";
  engine::Event<> m_finishedEvent;

  void SetTime(engine::TimeSpan time);
  // May be negative.
  engine::TimeSpan GetTimeLeft() const;
  void Play();
  void Pause();
  void Finish();
  bool IsFinished() const { return m_finished; }
  bool IsPaused() const { return m_paused; }

  void Update() override;

 private:
  void ShowTime(engine::TimeSpan span);

  engine::DateTime m_timestamp;
  engine::TimeSpan m_deltaTime;
  bool m_finished = true;
  bool m_paused = true;
  int m_secondCached = 60;      // never a seconds value, so the first check draws
  engine::DateTime m_lastSeen;  // the clock at the last frame or change
  bool m_formatReported = false;
};

}  // namespace garage
