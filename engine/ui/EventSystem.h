#pragma once
// EventSystem: turns pointer input into events for the user interface and keeps
// the selected object. One is current: the one enabled last (when it is disabled,
// another enabled one takes over; EnsureExists makes one when there is none).
// While disabled it handles no input.
//
// Pointer input arrives as samples (position, pressed) per pointer through
// InjectPointer. Each input pass first reads Input: every touch that began, moved
// or ended this frame (finger ids as pointer ids), or, without touches, the mouse
// (pointer -1, left button) when it moved or its button changed. Tests and tools
// queue samples with the helpers (Tap, Drag). Then every pointer's oldest queued
// sample is handled: the pointer is cast against the canvases (the topmost graphic
// that is a raycast target, under a GraphicRaycaster, not behind a group that lets
// hits through) and, when that misses, against 3D colliders through the
// PhysicsRaycasters (the nearest hit). Then the events go out:
//   enter/exit as the pointer moves onto or off objects (touches leave on release);
//   down at the press (and selection of the pressed selectable, deselection when
//   nothing selectable is pressed); up at the release and click when the release
//   is over the same click handler; begin-drag once the pointer moved past the
//   drag threshold, drag on each later move, end-drag at the release. A drag that
//   starts on something other than the pressed object cancels its click.
// Positions are screen pixels with the origin at the lower left.

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Keys an input field understands besides typed text.
enum class EditKey : int { Backspace = 0, Submit = 1 };

class EventSystem : public Behaviour {
 public:
  static EventSystem* current();
  // The current event system, made on a new object "EventSystem" when there is none.
  static EventSystem* EnsureExists();

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the previous object and selects `go` (null: nothing).
  void SetSelectedGameObject(GameObject* go);
  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }

  // One pointer sample; pointerId 0.. for touches, -1 for the mouse.
  void InjectPointer(int pointerId, Vector2 screenPosition, bool pressed);
  // A press and a release at a point, over the next two input passes.
  void Tap(Vector2 screenPosition);
  // A tap on the centre of the active object of that name; false when there is none.
  bool Tap(std::string_view objectName);
  // Press at `from`, `frames` moves to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int frames);
  bool HasPendingInput() const;
  // Text and keys for the focused input field (the selected object's).
  void InjectText(std::string_view utf8);
  void InjectKey(EditKey key);

  // What a pointer at that point would hit now.
  RaycastResult Raycast(Vector2 screenPosition) const;
  // Whether the pointer is over a user-interface object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The last event data of a pointer, or null.
  const PointerEventData* PointerData(int pointerId) const;

  // One input pass (the user interface's frame hook runs it).
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Sample {
    Vector2 position;
    bool pressed = false;
  };
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    std::deque<Sample> queue;
  };
  void ReadInput();
  void Handle(Pointer& p, const Sample& s);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data);
  void Move(PointerEventData& data);
  void EnterExit(PointerEventData& data, GameObject* target);

  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  int dragThreshold_ = 10;
  Vector2 lastMouse_;
  bool mouseHeld_ = false;
  bool mouseSeen_ = false;
};

}  // namespace engine
