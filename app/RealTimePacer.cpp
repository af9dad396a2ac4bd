/*
 * Holds each frame back at its end until the steady clock has moved as far from a stored start as
 * the game's clock has. The first call only stores that pair of starts. Later calls measure from
 * it, so small sleep errors do not add up.
 */
#include "app/RealTimePacer.h"

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace app {

RealTimePacer::RealTimePacer(bool on) {
  if (on) hook_ = engine::Engine::AddFrameHook(engine::FramePhase::EndOfFrame, [this] { Pace(); }, 2000);
}

RealTimePacer::~RealTimePacer() {
  if (hook_) engine::Engine::RemoveFrameHook(hook_);
}

void RealTimePacer::Pace() {
  const auto now = std::chrono::steady_clock::now();
  const double game = engine::Time::RealtimeSinceStartup();
  if (!started_) {
    started_ = true;
    start_ = now;
    startGameTime_ = game;
    return;
  }
  // With startGameTime_ at 0.5 and game at 2.0, the frame is due 1.5 seconds after start_.
  const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(game - startGameTime_));
  if (due > now) {
    std::this_thread::sleep_until(due);
  } else if (now - due > std::chrono::milliseconds(250)) {
    // Far behind (a slow machine): start counting again from here rather than racing.
    start_ = now;
    startGameTime_ = game;
  }
}

}  // namespace app
