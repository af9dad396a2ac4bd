#pragma once
// RealTimePacer: keeps a headless run in step with the wall clock. A headless engine
// moves its clock on by a fixed step per frame, however fast the frames come; a run
// that meets other programs over the network (a room ride) must not run ahead of
// them, so the pacer sleeps at the end of each frame until the wall clock has caught
// up with the game's. A frame that took longer is not made up for: the game's clock
// then falls behind, which only stretches its waits.

#include <chrono>

namespace app {

class RealTimePacer {
 public:
  explicit RealTimePacer(bool on);
  ~RealTimePacer();
  RealTimePacer(const RealTimePacer&) = delete;
  RealTimePacer& operator=(const RealTimePacer&) = delete;

 private:
  void Pace();

  int hook_ = 0;
  bool started_ = false;
  std::chrono::steady_clock::time_point start_;
  double startGameTime_ = 0.0;
};

}  // namespace app
