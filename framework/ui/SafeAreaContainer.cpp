/*
 * Fits a rectangle to the safe area by writing the area as fractions of the screen into its
 * anchors. The instance Refresh remembers the last area and skips the work while it is unchanged;
 * the static overloads apply it unconditionally to a given rectangle. The world-point helpers
 * convert the same area through the camera found by GetScreen.
 */
#include "framework/ui/SafeAreaContainer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/ui/GetScreen.h"

namespace framework {
namespace {

// Without a camera the answer is the zero vector, so the edges below read as zero.
engine::Vector3 ToWorld(float x, float y) {
  const engine::Camera* camera = GetScreen::FindCamera();
  return camera ? camera->ScreenToWorldPoint(engine::Vector3(x, y, 0.0f)) : engine::Vector3();
}

}  // namespace

void SafeAreaContainer::Awake() {
  container = dynamic_cast<engine::RectTransform*>(transform());
  if (!container) {
    // Inert from here on: Refresh finds no rectangle.
    engine::Debug::LogError("Cannot apply safe area - no RectTransform found on " + gameObject()->Name());
    return;
  }
  Refresh();
}

void SafeAreaContainer::Refresh() {
  engine::RectTransform* rect = container.Get();
  if (!rect) return;
  const engine::Rect area = engine::Screen::SafeArea();
  // Compares the area alone, before any anchor is touched.
  if (area == lastSafeArea) return;
  lastSafeArea = area;
  Refresh(area, rect, ignoreX, ignoreY);
}

void SafeAreaContainer::Refresh(engine::RectTransform* rect, bool IgnoreX, bool IgnoreY) {
  Refresh(engine::Screen::SafeArea(), rect, IgnoreX, IgnoreY);
}

void SafeAreaContainer::Refresh(const engine::Rect& safeArea, engine::RectTransform* rect, bool IgnoreX,
                                bool IgnoreY) {
  if (!rect) return;
  const float W = static_cast<float>(engine::Screen::Width());
  const float H = static_cast<float>(engine::Screen::Height());
  // Also keeps the divisions below from dividing by zero.
  if (W < 1.0f || H < 1.0f) {
    // The screen size is not known yet: read the safe area again next frame.
    engine::Ref<engine::RectTransform> target(rect);
    // The retry goes through the overload that reads the area anew, and repeats each frame until
    // the size is known. The Ref is resolved only then, and a null target ends the retries.
    NextFrameCall::Add([target, IgnoreX, IgnoreY] { Refresh(target.Get(), IgnoreX, IgnoreY); });
    return;
  }
  engine::Rect area = safeArea;
  // An ignored axis spans the full screen, so its anchors become 0 and 1.
  if (IgnoreX) {
    area.x = 0.0f;
    area.width = W;
  }
  if (IgnoreY) {
    area.y = 0.0f;
    area.height = H;
  }
  // On a 1000 x 2000 screen an area with y 100 and height 1800 gives vertical anchors 0.05 and
  // 0.95.
  rect->SetAnchors(engine::Vector2(area.x / W, area.y / H),
                   engine::Vector2((area.x + area.width) / W, (area.y + area.height) / H));
}

engine::Rect SafeAreaContainer::SafeArea() { return engine::Screen::SafeArea(); }

engine::Vector3 SafeAreaContainer::MinSafeAreaWorld() {
  const engine::Rect a = SafeArea();
  return ToWorld(a.XMin(), a.YMin());
}

engine::Vector3 SafeAreaContainer::MaxSafeAreaWorld() {
  const engine::Rect a = SafeArea();
  return ToWorld(a.XMax(), a.YMax());
}

engine::Vector3 SafeAreaContainer::CenterSafeAreaWorld() {
  const engine::Rect a = SafeArea();
  return ToWorld(a.Center().x, a.Center().y);
}

float SafeAreaContainer::left() { return MinSafeAreaWorld().x; }
float SafeAreaContainer::right() { return MaxSafeAreaWorld().x; }
float SafeAreaContainer::bottom() { return MinSafeAreaWorld().y; }
float SafeAreaContainer::top() { return MaxSafeAreaWorld().y; }

}  // namespace framework
