/*
 * Each frame this takes movement from one source, the touch first and the mouse otherwise, folds
 * the axes into it and raises m_dragDelta with the scaled result. Mouse movement is measured
 * against m_lastMousePos, which Start, the button press and each counted frame of a drag set
 * again.
 */
#include "garage/camera/SimpleDragInputSender.h"

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "framework/input/TouchesCache.h"

namespace garage {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void SimpleDragInputSender::Start() { m_lastMousePos = Input::MousePosition(); }

void SimpleDragInputSender::Update() {
  const Vector2 axes{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  Vector2 drag;
  float z = 0.0f;
  engine::Touch touch;
  if (framework::TouchesCache::HasInstance() && framework::TouchesCache::Instance()->GetTouchByFingerId(0, touch)) {
    drag = touch.deltaPosition - axes;
  } else {
    drag = Vector2(-axes.x, -axes.y);
    // The press frame only records where the drag begins, so the distance from the previous drag's
    // end is not sent as one jump.
    if (Input::GetMouseButtonDown(0)) {
      m_lastMousePos = Input::MousePosition();
    } else if (Input::GetMouseButton(0)) {
      engine::EventSystem* events = engine::EventSystem::current();
      if (events && !events->CurrentSelectedGameObject()) {
        const Vector3 now = Input::MousePosition();
        const float width = static_cast<float>(engine::Screen::Width());
        // On a screen 1920 wide, 16 pixels of movement become 16 * 120 / 1920 = 1. A width of 0
        // gives no movement instead of a division by zero.
        const Vector3 moved = width > 0.0f ? (now - m_lastMousePos) * (120.0f / width) : Vector3::Zero();
        m_lastMousePos = now;
        drag = Vector2(moved.x, moved.y) - axes;
        z = moved.z;
      }
    }
  }
  const Vector3 delta{drag.x * m_inputScale.x, drag.y * m_inputScale.y, z * m_inputScale.z};
  if (delta.x != 0.0f || delta.y != 0.0f || delta.z != 0.0f) m_dragDelta.Invoke(delta);
}

}  // namespace garage
