#pragma once
// MenuLayout: the building blocks of the menu's screens, laid out on a 1920 x 1080
// canvas: elements hung at a point of their parent, labels, flat buttons, sliders,
// toggles, dropdowns and the canvas views with their canvas group. Texts go through
// the text lookup with their built-in defaults. A tap on a button, toggle or dropdown
// plays the game's click sound.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace garage {

// The points of a parent that elements hang from (anchor and pivot alike, 0..1).
namespace anchors {
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vector2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vector2 kRight{1.0f, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};
}  // namespace anchors

class CanvasScreenView;

class MenuLayout {
 public:
  MenuLayout() = delete;

  static constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kPanel{0.07f, 0.09f, 0.14f, 0.82f};
  static constexpr engine::Color kDialog{0.1f, 0.12f, 0.18f, 1.0f};
  static constexpr engine::Color kButton{0.16f, 0.2f, 0.3f, 1.0f};
  static constexpr engine::Color kAccent{1.0f, 0.76f, 0.05f, 1.0f};
  static constexpr engine::Color kAccentText{0.08f, 0.08f, 0.1f, 1.0f};

  // Where an element hangs: anchor and pivot at the same point of the parent (0..1).
  struct Place {
    engine::Vector2 anchor;
    engine::Vector2 position;
    engine::Vector2 size;
  };

  static engine::RectTransform* Element(const std::string& name, engine::Transform* parent, const Place& place);
  // Covers its parent.
  static engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
  static engine::Image* Picture(const std::string& name, engine::Transform* parent, const Place& place,
                                const engine::Color& colour);
  // The text of the key in the player's language, following language changes (the
  // default where the key has none); an empty key shows the default as it stands.
  static engine::Text* Label(const std::string& name, engine::Transform* parent, const Place& place,
                             const std::string& key, const std::string& defaultText, int fontSize,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                             const engine::Color& colour = kText);
  // The text shrinks (to half its size at most) where it would not fit its box, as
  // longer languages need.
  static void FitText(engine::Text* text);
  // A flat button with its caption; `accent` paints it in the game's yellow.
  static engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const Place& place,
                                    const std::string& key, const std::string& caption, bool accent = false);
  // A horizontal slider with a fill and a handle.
  static engine::Slider* MakeSlider(const std::string& name, engine::Transform* parent, const Place& place);
  // A row with its caption on the left and a check box on the right; a tap anywhere
  // on the row flips it. The check mark ("Checkmark") shows while it is on.
  static engine::Toggle* MakeToggle(const std::string& name, engine::Transform* parent, const Place& place,
                                    const std::string& key, const std::string& caption);
  // A box that shows the chosen option ("Label") and opens its list below it when
  // tapped, with an arrow on its right.
  static engine::Dropdown* MakeDropdown(const std::string& name, engine::Transform* parent, const Place& place);
  // A full-screen canvas view of the menu (hidden at first) with one entry, the canvas
  // group on its own object.
  static CanvasScreenView* View(const std::string& name, engine::Transform* canvas);
};

}  // namespace garage
