#pragma once
// Window: the program's one SDL2 window with its OpenGL 3.3 core context, and the
// SDL event pump.
//
// The program opens the window when a display is there; without one the engine
// runs headless (no window, no GL). The window reports its size and dpi to Screen
// when it opens and whenever it changes. While it is open it polls SDL events in
// the Input phase
// (order -1000, before everything else of the frame) and hands every event to the
// listeners, in the order they were added. It also turns a close request into
// Application::Quit, focus changes into Application::SetFocus, and minimising (or
// the app going to the background) and restoring into Application::SetPaused.
// Engine::Shutdown closes it and drops the listeners.

#include <functional>
#include <string>

#include <SDL_events.h>
#include <SDL_video.h>

namespace engine {

struct WindowConfig {
  std::string title = "Laneshift";
  int width = 1280;   // pixels
  int height = 720;
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  // True when the environment names a display (X11 or Wayland).
  static bool HasDisplay();

  // Opens the window with its GL context (after Engine::Init). False, with the
  // reason logged, when that fails (no display, no OpenGL 3.3); the engine then
  // stays headless. Opening an open window answers true and changes nothing.
  static bool Open(const WindowConfig& config = {});
  static void Close();
  static bool IsOpen();

  // The drawable size in pixels while open; Screen's size otherwise.
  static int Width();
  static int Height();
  // Resizes the open window (sizes below 1 become 1); headless runs set Screen::SetSize.
  static void SetSize(int width, int height);

  // Every SDL event the pump polls goes to each listener; answers an id for removal.
  static int AddEventListener(Listener listener);
  static void RemoveEventListener(int id);

  // Shows the frame just drawn; the renderer calls it at the end of each frame.
  static void SwapBuffers();
  // Null while closed.
  static SDL_Window* NativeWindow();
  static SDL_GLContext GLContext();
};

}  // namespace engine
