#include "app/RunEnd.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"

namespace app {

RunEnd::RunEnd(long long frames, std::optional<double> windowSeconds, std::string screenshot, bool (*started)())
    : frames_(frames), windowSeconds_(windowSeconds), screenshot_(std::move(screenshot)), started_(started) {
  if (!screenshot_.empty() && frames_ < 0 && !windowSeconds_) frames_ = kScreenshotFrame;
  // Late in the update, so the frame's own changes are in the picture.
  hook_ = engine::Engine::AddFrameHook(engine::FramePhase::LateUpdate, [this] { CheckEnd(); }, 1000);
}

RunEnd::~RunEnd() { engine::Engine::RemoveFrameHook(hook_); }

void RunEnd::CheckEnd() {
  if (ended_) return;
  // Frames and seconds count from the starting point, or from the first frame:
  // start-up is not part of the run, and the scene asked for is drawn from the second
  // frame on.
  const double now = engine::Time::RealtimeSinceStartup();
  if (startFrame_ < 0) {
    if (started_ && !started_()) return;
    startFrame_ = engine::Time::FrameCount() - 1;
    startTime_ = now;
  }
  const bool lastFrame = frames_ >= 0 && engine::Time::FrameCount() - startFrame_ >= frames_;
  const bool timeUp = windowSeconds_ && now - startTime_ >= *windowSeconds_;
  if (!lastFrame && !timeUp) return;
  ended_ = true;
  if (screenshot_.empty()) {
    engine::Application::Quit(0);
    return;
  }
  // Written as this frame is drawn; a frame that cannot be read fails the run.
  taken_ = true;
  engine::ScreenCapture::CaptureScreenshot(screenshot_, [](bool written) { engine::Application::Quit(written ? 0 : 1); });
}

}  // namespace app
