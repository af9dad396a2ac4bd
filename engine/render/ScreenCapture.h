#pragma once
// ScreenCapture: screenshots of the frame the window shows, taken after the user
// interface and the diagnostics have been drawn. A request is served at the end of
// the next frame the renderer draws; headless there is no frame to take, so the
// request fails (logged) at the end of the next frame.

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

namespace detail {
class GlDevice;
}  // namespace detail

class ScreenCapture {
 public:
  // Writes the next frame as a PNG file; `done` (optional) learns whether it was written.
  static void CaptureScreenshot(const std::filesystem::path& path, std::function<void(bool)> done = {});
  // Hands the next frame's pixels (RGBA8, rows bottom to top) to `done`; null headless.
  static void CaptureScreenshotAsTexture(std::function<void(std::shared_ptr<Texture2D>)> done);
};

namespace detail {
// The renderer, at the end of each frame (device null headless).
void ProcessScreenCaptures(GlDevice* device, int width, int height);
void ResetScreenCaptures();
}  // namespace detail

}  // namespace engine
