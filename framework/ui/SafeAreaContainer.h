#pragma once
// SafeAreaContainer: keeps its rectangle's anchors on the device's safe area, every
// frame, optionally ignoring one axis (ignoreX keeps the full width, ignoreY the full
// height). While the screen size is not known yet it tries again each next frame.
// The static world operations give the safe area's corners in world points.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

namespace framework {

class SafeAreaContainer : public engine::Behaviour {
 public:
  bool ignoreX = false;
  bool ignoreY = false;
  engine::Ref<engine::RectTransform> container;
  engine::Rect lastSafeArea;

  static engine::Rect SafeArea();
  static engine::Vector3 MinSafeAreaWorld();
  static engine::Vector3 MaxSafeAreaWorld();
  static engine::Vector3 CenterSafeAreaWorld();
  static float left();
  static float right();
  static float bottom();
  static float top();

  // Applies a changed safe area to this container.
  void Refresh();
  // Applies the device's safe area (or the given one) to a rectangle.
  static void Refresh(engine::RectTransform* rect, bool IgnoreX, bool IgnoreY);
  static void Refresh(const engine::Rect& safeArea, engine::RectTransform* rect, bool IgnoreX, bool IgnoreY);

  void Awake() override;
  void Update() override { Refresh(); }
};

}  // namespace framework
