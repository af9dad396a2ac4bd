#pragma once
// "RenderDemo": a small scene that shows the renderer at work (a lit red box under
// a skybox, with a smoke emitter beside it); `laneshift --scene RenderDemo`.

namespace app {

// The box's paint; the screenshot check looks for it at the middle of the frame.
struct RenderDemoColors {
  static constexpr float boxR = 0.85f, boxG = 0.12f, boxB = 0.1f;
};

void RegisterRenderDemo();

}  // namespace app
