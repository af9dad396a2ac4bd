#include "engine/window/Window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {

struct WindowState {
  bool hooked = false;  // the shutdown hook of the current engine is registered
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int pumpHook = 0;
  int width = 0;  // drawable size while open
  int height = 0;
  bool minimized = false;
  bool videoStarted = false;  // this module holds a reference on SDL's video subsystem
  bool displayLost = false;   // the connection to the display went away during this run
  int nextListenerId = 1;
  std::vector<std::pair<int, Window::Listener>> listeners;
};

WindowState& S() {
  static WindowState s;
  return s;
}

// ---- a lost display ----
//
// When the X server goes away, Xlib's default handlers print a line and end the
// process from inside the failing call, with every static destructor running while
// the renderer and the preference store are in use. Its exit handler (libX11 1.7
// and later) may return instead: the connection then fails every later request at
// once, and the pump below notices, saves through the normal quit and ends the run.
// Xlib is reached through the symbols SDL's video driver already loaded, so a build
// without X11 (Wayland, the phone) simply has no handler.

std::atomic<bool> connectionBroken{false};

using XIOHandler = int (*)(Display*);
using XIOExitHandler = void (*)(Display*, void*);
using SetIOHandler = XIOHandler (*)(XIOHandler);
using SetIOExitHandler = void (*)(Display*, XIOExitHandler, void*);

int OnXIOError(Display*) {
  connectionBroken.store(true);
  return 0;
}

void OnXIOErrorExit(Display*, void*) { connectionBroken.store(true); }

void WatchDisplayConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  auto setHandler = reinterpret_cast<SetIOHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
  auto setExitHandler = reinterpret_cast<SetIOExitHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"));
  if (!setHandler || !setExitHandler) {
    Debug::LogWarning("Window: this Xlib cannot report a lost display; losing it ends the game at once");
    return;
  }
  setHandler(OnXIOError);
  setExitHandler(info.info.x11.display, OnXIOErrorExit, nullptr);
}

// Nothing of the window, its context or SDL's video may be released now: each of
// those calls would talk to the server that is gone. The process ends soon after.
void DisplayLost() {
  auto& s = S();
  if (s.displayLost) return;
  s.displayLost = true;
  Debug::LogError("Window: the connection to the display is lost; saving and quitting");
  detail::OnGraphicsContextLost();
  if (s.pumpHook) Engine::RemoveFrameHook(s.pumpHook);
  s.pumpHook = 0;
  s.window = nullptr;
  s.context = nullptr;
  s.videoStarted = false;
  Application::Quit(1);
}

// Module state lives from its first use after Engine::Init to Engine::Shutdown.
void EnsureHooked() {
  if (S().hooked || !Engine::IsInitialized()) return;
  S().hooked = true;
  Engine::AddShutdownHook([] {
    Window::Close();
    S() = WindowState{};
  });
}

// The game sees the window's pixels as the screen.
void UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(S().window, &w, &h);
  S().width = std::max(w, 1);
  S().height = std::max(h, 1);
  Screen::SetSize(S().width, S().height);
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(S().window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
    Screen::SetDpi(dpi);
  }
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Application::SetFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      S().minimized = true;
      Application::SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (S().minimized) {
        S().minimized = false;
        Application::SetPaused(false);
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateDrawableSize();
      break;
    default:
      break;
  }
}

void Dispatch(const SDL_Event& event) {
  auto listeners = S().listeners;  // a listener may add or remove listeners
  for (auto& [id, listener] : listeners) {
    try {
      listener(event);
    } catch (...) {
      Debug::LogError("Window event listener failed:");
      Debug::LogException(std::current_exception());
    }
  }
}

void Pump() {
  SDL_Event event;
  while (S().window && !connectionBroken.load() && SDL_PollEvent(&event)) {
    Dispatch(event);
    switch (event.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Application::SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Application::SetPaused(false);
        break;
      default:
        break;
    }
  }
  if (connectionBroken.load() && S().window) DisplayLost();
}

bool Fail(const char* what) {
  Debug::LogWarning(Str("No window (running headless): ", what, ": ", SDL_GetError()));
  Window::Close();
  return false;
}

}  // namespace

bool Window::HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

bool Window::Open(const WindowConfig& config) {
  if (S().window) return true;
  if (!Engine::IsInitialized()) {
    Debug::LogError("Window::Open needs an initialised engine");
    return false;
  }
  EnsureHooked();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogWarning(Str("No window (running headless): cannot start SDL video: ", SDL_GetError()));
    return false;
  }
  S().videoStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  S().window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(config.width, 1), std::max(config.height, 1), flags);
  if (!S().window) return Fail("cannot create the window");
  S().context = SDL_GL_CreateContext(S().window);
  if (!S().context) return Fail("cannot create an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(S().window, S().context);
  if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync) {
    Debug::LogWarning(Str("No v-sync: ", SDL_GetError()));
  }

  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // GLEW built for GLX reports a missing GLX display on EGL-only (Wayland) contexts
  // although the entry points load; what matters is that they did.
  if ((glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) || !glCreateShader) {
    SDL_SetError("GLEW: %s", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    return Fail("cannot load the OpenGL functions");
  }
  while (glGetError() != GL_NO_ERROR) {
  }  // glewInit may leave an error behind on core contexts

  UpdateDrawableSize();
  Debug::LogDebug(Str("Window ", S().width, " x ", S().height, ", OpenGL ",
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)), " (",
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ")"));
  S().pumpHook = Engine::AddFrameHook(FramePhase::Input, Pump, -1000);
  WatchDisplayConnection(S().window);
  detail::OnGraphicsContextCreated();
  return true;
}

void Window::Close() {
  auto& s = S();
  if (s.pumpHook) Engine::RemoveFrameHook(s.pumpHook);
  s.pumpHook = 0;
  if (s.context) {
    detail::OnGraphicsContextClosing();
    SDL_GL_DeleteContext(s.context);
    s.context = nullptr;
  }
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  // Only the video part: input and audio start and stop their own SDL subsystems.
  if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoStarted = false;
}

bool Window::IsOpen() { return S().window != nullptr; }
int Window::Width() { return S().window ? S().width : Screen::Width(); }
int Window::Height() { return S().window ? S().height : Screen::Height(); }

void Window::SetSize(int width, int height) {
  if (!S().window) return;
  SDL_SetWindowSize(S().window, std::max(width, 1), std::max(height, 1));
  UpdateDrawableSize();
}

int Window::AddEventListener(Listener listener) {
  EnsureHooked();
  int id = S().nextListenerId++;
  if (listener) S().listeners.emplace_back(id, std::move(listener));
  return id;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(S().listeners, [id](const auto& entry) { return entry.first == id; });
}

void Window::SwapBuffers() {
  if (S().window && !connectionBroken.load()) SDL_GL_SwapWindow(S().window);
}

SDL_Window* Window::NativeWindow() { return S().window; }
SDL_GLContext Window::GLContext() { return S().context; }

}  // namespace engine
