#pragma once
// Small builders of the ride's interface (HUD, pause, results and hunt panels), laid
// out on the HUD's 1280 x 720 canvas with the menu's layout helpers: elements hang
// from an anchor of their parent with their pivot at the same point.

#include <string>

#include "content/localization/LanguageTextKey.h"
#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/menu/MenuLayout.h"

namespace driving::hud {

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kBox{0.06f, 0.07f, 0.1f, 0.82f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
inline constexpr engine::Color kButton{0.95f, 0.55f, 0.1f, 1.0f};
inline constexpr engine::Color kQuiet{0.25f, 0.28f, 0.34f, 1.0f};

using namespace garage::anchors;

// Where an element hangs in its parent: anchor and pivot at the same point (0..1).
using Place = garage::MenuLayout::Place;

inline engine::RectTransform* Element(const std::string& name, engine::RectTransform* parent, const Place& place) {
  return garage::MenuLayout::Element(name, parent, place);
}

// An element covering its parent; shaded draws a dark veil over what lies below.
inline engine::RectTransform* Panel(const std::string& name, engine::RectTransform* parent, bool shaded = false) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  if (shaded) rect->gameObject()->AddComponent<engine::Image>()->SetColor(kShade);
  return rect;
}

inline engine::Text* Label(const std::string& name, engine::RectTransform* parent, const Place& place, int fontSize,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, std::string text = {},
                           const engine::Color& color = kWhite) {
  return garage::MenuLayout::Label(name, parent, place, "", text, fontSize, alignment, color);
}

inline engine::Image* Picture(const std::string& name, engine::RectTransform* parent, const Place& place,
                              const engine::Color& color) {
  return garage::MenuLayout::Picture(name, parent, place, color);
}

// The label shows its key's text in the player's language (its own text when the key is missing).
inline engine::Text* Localized(engine::Text* label, const char* key) {
  label->gameObject()->AddComponent<content::LanguageTextKey>()->text_key = key;
  return label;
}

// A label or picture that fades in and out as a whole, children included.
inline engine::CanvasGroup* Fading(engine::GameObject* go, float alpha) {
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(alpha);
  return group;
}

// A coloured button with a caption in the player's language (a fixed one without a key);
// onClick may be empty.
inline engine::Button* TextButton(const std::string& name, engine::RectTransform* parent, const Place& place,
                                  const char* key, const std::string& caption, const engine::Color& color,
                                  engine::Action<> onClick = {}) {
  engine::Image* face = Picture(name, parent, place, color);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  engine::Text* label =
      Label("caption", face->rectTransform(), {kCentre, {0.0f, 0.0f}, place.size}, 30, engine::TextAnchor::MiddleCenter, caption);
  if (key && *key) Localized(label, key);
  if (onClick) button->onClick += std::move(onClick);
  return button;
}

}  // namespace driving::hud
