#pragma once
// RunEnd: when a run of the program ends, and the screenshot it takes on the way.
// A run ends after a number of frames (--frames, or a headless ride's length), after
// a number of seconds of real time (--seconds in a window), or when the window
// closes. --screenshot writes the run's last frame; without a frame count or a length
// the run ends at frame 10 with it.
//
//   app::RunEnd end(frames, windowSeconds, screenshot);
//   int code = ride.Run(end.Frames());
//   if (!end.ScreenshotDone()) ...  // the run ended before its screenshot frame

#include <optional>
#include <string>

namespace app {

class RunEnd {
 public:
  // Frames drawn before a screenshot when the run has no other end, so that the
  // scene asked for has loaded and settled.
  static constexpr long long kScreenshotFrame = 10;

  // frames < 0: no frame limit. windowSeconds: real seconds from the first frame (or
  // from the starting point) after which the run ends.
  RunEnd(long long frames, std::optional<double> windowSeconds, std::string screenshot,
         bool (*started)() = nullptr);
  ~RunEnd();
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;

  // What Engine::Run is given: the frame limit, -1 for none (also when the frames
  // count from a starting point: the run then ends itself).
  long long Frames() const { return started_ ? -1 : frames_; }
  // False when a screenshot was asked for and the run ended before its frame.
  bool ScreenshotDone() const { return screenshot_.empty() || taken_; }

 private:
  void CheckEnd();

  long long frames_;
  std::optional<double> windowSeconds_;
  std::string screenshot_;
  bool (*started_)();
  long long startFrame_ = -1;  // frames before the start; -1 until it came
  double startTime_ = 0.0;
  bool ended_ = false;
  bool taken_ = false;
  int hook_ = 0;
};

}  // namespace app
