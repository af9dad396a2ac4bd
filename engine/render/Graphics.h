#pragma once
// Graphics: the renderer. In the Render phase (order 0, after the user interface
// has queued its draws) it draws every enabled camera - those with a target
// texture first, then the screen's, each group by Depth - then the queued user
// interface over the screen, then the diagnostics interface (DebugGui) above
// everything, takes any screenshot asked for and shows the frame. Headless (no
// window) it walks the same cameras, raises the same pre-render events and counts
// the same draws, but draws nothing.

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class RenderTexture;
class Texture2D;

struct RenderStats {
  int cameras = 0;     // camera renders, Render() calls included
  int drawCalls = 0;   // mesh, particle and skybox draws
  int uiCommands = 0;  // user interface draw commands
};

class Graphics {
 public:
  // True while frames are drawn into the window with OpenGL.
  static bool HasDevice();
  // The counts of the last finished frame.
  static const RenderStats& LastFrameStats();
  // What a camera draws: enabled renderers on active objects (of its scene, when
  // it has one) whose layer is in its culling mask and whose bounds touch its view.
  static std::vector<Renderer*> VisibleRenderers(const Camera& camera);
};

namespace detail {
// Starts the renderer's frame hook for the current engine (first use).
void EnsureGraphics();
// Camera::Render.
void RenderCamera(Camera& camera);
// RenderTexture::Create and ReadPixels: the GPU copy, when there is a device.
bool PrepareRenderTexture(RenderTexture& texture);
std::shared_ptr<Texture2D> ReadRenderTexture(RenderTexture& texture);
// The window's GL context came up, or is about to go.
void OnGraphicsContextCreated();
void OnGraphicsContextClosing();
// The context went away with its display: the renderer drops its device without a
// GL call and draws nothing more in this run.
void OnGraphicsContextLost();
}  // namespace detail

}  // namespace engine
