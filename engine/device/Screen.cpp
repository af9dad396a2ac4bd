/*
 * Holds what the game and the device side have set about the display in one state object for the
 * run, and answers from it. The plain getters and setters touch a single field; SafeArea and
 * Orientation work out an answer from other fields when none was set, and SetSleepTimeout also
 * reaches out to SDL.
 */
#include "engine/device/Screen.h"

#include <SDL.h>

#include "engine/core/RunState.h"

namespace engine {
namespace {

struct ScreenState {
  int width = 1920;
  int height = 1080;
  float dpi = 160.0f;
  std::optional<Rect> safeArea;
  ScreenOrientation requested = ScreenOrientation::AutoRotation;
  std::optional<ScreenOrientation> device;
  bool portrait = true;
  bool portraitUpsideDown = true;
  bool landscapeLeft = true;
  bool landscapeRight = true;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& S() { return RunState<ScreenState>(); }

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }

Rect Screen::SafeArea() {
  auto& s = S();
  // The fallback is built from the current size, so it follows SetSize; an area that was set stays
  // as it is.
  return s.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)));
}

ScreenOrientation Screen::Orientation() {
  auto& s = S();
  // A fixed request wins over how the device is held, and the shape decides last: the starting
  // 1920 x 1080 gives LandscapeLeft, a square screen Portrait.
  if (s.requested != ScreenOrientation::AutoRotation) return s.requested;
  if (s.device) return *s.device;
  return s.width > s.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::SetOrientation(ScreenOrientation orientation) { S().requested = orientation; }

bool Screen::AutorotateToPortrait() { return S().portrait; }
void Screen::SetAutorotateToPortrait(bool allowed) { S().portrait = allowed; }
bool Screen::AutorotateToPortraitUpsideDown() { return S().portraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { S().portraitUpsideDown = allowed; }
bool Screen::AutorotateToLandscapeLeft() { return S().landscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { S().landscapeLeft = allowed; }
bool Screen::AutorotateToLandscapeRight() { return S().landscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { S().landscapeRight = allowed; }

int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int value) {
  S().sleepTimeout = value;
  // On a desktop the nearest thing is the screen saver.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // Before :: the compiler looks only for types and namespaces, so this finds the struct and not
    // the method of the same name. Another value, such as 30 seconds, lets the screen saver run
    // again.
    if (value == SleepTimeout::NeverSleep) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

void Screen::SetSize(int width, int height) {
  S().width = width;
  S().height = height;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetSafeArea(std::optional<Rect> safeArea) { S().safeArea = safeArea; }
void Screen::SetDeviceOrientation(std::optional<ScreenOrientation> orientation) { S().device = orientation; }

}  // namespace engine
