/*
 * Queues screenshot requests and answers them together at the end of a frame. Saving to a file is
 * a texture request whose callback writes the PNG, so both kinds share one queue.
 */
#include "engine/render/ScreenCapture.h"

#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

std::vector<std::function<void(std::shared_ptr<Texture2D>)>>& Pending() {
  static std::vector<std::function<void(std::shared_ptr<Texture2D>)>> pending;
  return pending;
}

}  // namespace

void ScreenCapture::CaptureScreenshotAsTexture(std::function<void(std::shared_ptr<Texture2D>)> done) {
  detail::EnsureGraphics();
  Pending().push_back(std::move(done));
}

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, std::function<void(bool)> done) {
  // The path is captured by copy because the callback runs after this function has returned.
  CaptureScreenshotAsTexture([path, done = std::move(done)](std::shared_ptr<Texture2D> frame) {
    bool written = frame && ImageFile::SavePng(*frame, path);
    if (written) Debug::Log(Str("Screenshot written to ", path.string()));
    if (done) done(written);
  });
}

namespace detail {

void ProcessScreenCaptures(GlDevice* device, int width, int height) {
  if (Pending().empty()) return;
  // The queue is emptied before any callback runs. A callback that asks for another screenshot
  // therefore adds to the next frame's queue and leaves this loop's list alone.
  auto requests = std::move(Pending());
  Pending().clear();
  std::shared_ptr<Texture2D> frame = device ? device->ReadPixels(nullptr, width, height) : nullptr;
  if (!frame) Debug::LogError("Screenshot not taken: no window to take it from (headless run)");
  // All requests share the one frame, and an exception from one callback is logged so that the
  // rest still run.
  for (auto& done : requests) {
    try {
      if (done) done(frame);
    } catch (...) {
      Debug::LogError("Screenshot callback failed:");
      Debug::LogException(std::current_exception());
    }
  }
}

void ResetScreenCaptures() { Pending().clear(); }

}  // namespace detail

}  // namespace engine
