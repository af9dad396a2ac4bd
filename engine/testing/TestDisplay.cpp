/*
 * Opens a small fixed-size window without vsync for a test, giving up before any window call but
 * HasDisplay when there is no display.
 */
#include "engine/testing/TestDisplay.h"

#include <cstdlib>
#include <string_view>

#include "engine/window/Window.h"

namespace engine::test {

bool TestDisplay::Open(int width, int height) {
  if (!Window::HasDisplay()) return false;
  WindowConfig config;
  config.title = "Laneshift test";
  config.width = width;
  config.height = height;
  config.resizable = false;
  config.vsync = false;
  return Window::Open(config);
}

bool TestDisplay::Required() {
  const char* v = std::getenv("LANESHIFT_REQUIRE_DISPLAY");
  // Unset, empty or "true" all count as not required.
  return v && std::string_view(v) == "1";
}

}  // namespace engine::test
