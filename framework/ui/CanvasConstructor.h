#pragma once
// CanvasConstructor: builds user interface from code. Static builders make canvases
// and common controls with fixed names, colours and sizes; every object built gets a
// RectTransform and is attached to its parent without keeping its world position.
// An instance is a run-time window: its root `baseObject` is stretched over the
// service canvas (or over a given parent), and derived windows fill it.
//
//   engine::RectTransform* row = CanvasConstructor::AddHorizontal(content, 50, y);
//   CanvasConstructor::AddToggle(row, "Debug mode", on, [](ChangeToggle*, bool v) { ... });
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/ChangeToggle.h"

namespace engine {
class Button;
class Font;
class GameObject;
class InputField;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace framework {

class CanvasConstructor {
 public:
  // The grey of buttons and toggles.
  static constexpr engine::Color kControlColor{0.745f, 0.784f, 0.784f, 1.0f};
  static constexpr engine::Color kRectViewColor{0.8f, 0.8f, 0.8f, 0.3f};

  // A window whose root is made under the service canvas.
  explicit CanvasConstructor(const std::string& name);
  // A window whose root is made under `parent`.
  CanvasConstructor(const std::string& name, engine::RectTransform* parent);
  virtual ~CanvasConstructor() = default;

  engine::Ref<engine::GameObject> baseObject;
  engine::Ref<engine::RectTransform> baseTran;

  // ---- canvases ----

  // An object with a canvas in the render mode, a pointer raycaster and a scaler that
  // scales with the screen size (expand); makes sure an event system exists.
  static engine::Canvas* CreateCanvas(const std::string& name, engine::RenderMode mode, engine::RectTransform*& rect);
  static engine::RectTransform* CreateCanvas(const std::string& name, engine::RenderMode mode, int sortingOrder);
  // "SimpleCanvas": screen overlay, sorting order -500, reference resolution 700 x 700.
  static engine::RectTransform* CreateSimpleCanvas();
  static void CreateEventSystemIfNotExist();

  // ---- objects and layout ----

  static engine::GameObject* AddObject(const std::string& name, engine::Transform* parent, engine::RectTransform*& rect);
  // anchor: (min x, min y, max x, max y); rect: anchored position (x, y) and size (width, height).
  static engine::GameObject* AddObject(const std::string& name, engine::Transform* parent, engine::RectTransform*& rect,
                                       engine::Vector4 anchor, engine::Rect placement, float pivotX, float pivotY);
  static engine::GameObject* AddObject(const std::string& name, engine::Transform* parent, engine::Vector4 anchor,
                                       engine::Rect placement, float pivotX, float pivotY);
  // "Horizontal": a row with spacing 10 and padding 5 on every side.
  static engine::RectTransform* AddHorizontal(engine::Transform* parent);
  // The same row across the top of the parent, `height` high, `positionY` below its top edge.
  static engine::RectTransform* AddHorizontal(engine::Transform* parent, float height, float positionY);
  // "Vertical": a column.
  static engine::RectTransform* AddVertical(engine::Transform* parent);

  // ---- controls ----

  // "Text": the built-in font, best fit, black, centred.
  static engine::Text* AddText(engine::Transform* parent, engine::Vector4 anchor, engine::Rect placement, float pivotX,
                               float pivotY);
  static engine::Text* AddText(engine::Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                               float height);
  // A line across the top of the parent, `height` high, `positionY` below its top edge.
  static engine::Text* AddText(const std::string& label, engine::Transform* parent, float height, float positionY);
  // "Button": grey, with the label filling it; `onClick` listens to its clicks.
  static engine::Button* AddButton(engine::Transform* parent, const std::string& label, engine::Action<> onClick);
  // "Toggle": grey, with the sliding mark "Flag" and the label. `onChange` hears every
  // later change, not the initial state.
  static std::shared_ptr<ChangeToggle> AddToggle(engine::Transform* parent, const std::string& label, bool isOn,
                                                 engine::Action<ChangeToggle*, bool> onChange);
  // "RectView": a masked vertical scroll view; answers its "Content" rectangle,
  // `contentHeight` high, and the view itself through `view`.
  static engine::RectTransform* AddRectView(engine::Transform* parent, float contentHeight,
                                            engine::RectTransform*& view);
  // "InputField": an image, the field and its text (rich text off).
  static engine::InputField* AddInputField(engine::Transform* parent);

  // The built-in text font, looked up once per run; null when there is none.
  static const std::shared_ptr<engine::Font>& defaultFont();

 private:
  void MakeRoot(const std::string& name, engine::Transform* parent);
};

}  // namespace framework
