/*
 * Builds the loading screen's object tree and its pictures in code, with the look taken from a
 * JSON asset. ReadLook starts from built-in defaults and replaces what the asset supplies, Build
 * lays out the widgets with Stretch and Placed, and GradientSprite and IconSprite paint the
 * textures. The LoadingScreen component is added last and given references to the finished
 * widgets, which it then drives by itself.
 */
#include "content/scenes/LoadingScreenLayout.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

struct Gradient {
  Color top;
  Color bottom;
};

struct Look {
  // There must be at least one entry here: ReadLook takes the fallback colours of the asset's
  // gradients from backgrounds[0].
  std::vector<Gradient> backgrounds{{{0.16f, 0.3f, 0.48f, 1.0f}, {0.05f, 0.09f, 0.15f, 1.0f}}};
  std::vector<std::string> hints;
  Color icon{1.0f, 0.78f, 0.24f, 1.0f};
  Color bar{1.0f, 0.78f, 0.24f, 1.0f};
  std::string format = "{0:00.1}%";
};

Color ParseColor(const nlohmann::json& value, const Color& fallback) {
  Color c = fallback;
  // The fallback itself is returned rather than c, so that anything a failed parse wrote into c is
  // dropped.
  if (!value.is_string() || !engine::RichText::TryParseColor(value.get<std::string>(), c)) return fallback;
  return c;
}

Look ReadLook() {
  Look look;
  std::optional<nlohmann::json> doc = engine::Resources::LoadJson(LoadingScreenLayout::asset_path);
  if (!doc || !doc->is_object()) {
    engine::Debug::LogError(std::string("The loading screen asset '") + LoadingScreenLayout::asset_path +
                            "' is missing or malformed: plain background, no hints");
    return look;
  }
  try {
    // Gradients are gathered apart and moved into look only when all have been read. An entry that
    // is not an object makes value() throw, so the default background stays, and the hints,
    // colours and format after it keep their defaults too.
    std::vector<Gradient> backgrounds;
    for (const auto& entry : doc->value("backgrounds", nlohmann::json::array())) {
      backgrounds.push_back({ParseColor(entry.value("top", nlohmann::json()), look.backgrounds[0].top),
                             ParseColor(entry.value("bottom", nlohmann::json()), look.backgrounds[0].bottom)});
    }
    if (!backgrounds.empty()) look.backgrounds = std::move(backgrounds);
    for (const auto& hint : doc->value("hints", nlohmann::json::array())) {
      // A hint that is not a string keeps its place as an empty text, since dropping it would
      // shift the later hints away from their backgrounds.
      look.hints.push_back(hint.is_string() ? hint.get<std::string>() : std::string());
    }
    look.icon = ParseColor(doc->value("hintIcon", nlohmann::json()), look.icon);
    look.bar = ParseColor(doc->value("progressBar", nlohmann::json()), look.bar);
    if (auto f = doc->find("progressFormat"); f != doc->end() && f->is_string()) look.format = f->get<std::string>();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The loading screen asset is malformed: ") + e.what());
  }
  return look;
}

std::shared_ptr<engine::Sprite> GradientSprite(const Gradient& g, int index) {
  constexpr int height = 64;
  auto texture = std::make_shared<engine::Texture2D>(4, height);
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 lets both end rows reach the pure colours: row 0 gives 0 and row 63
    // gives 63 / 63 = 1.
    const float t = static_cast<float>(y) / static_cast<float>(height - 1);  // 0 at the bottom row
    const Color c = Color::Lerp(g.bottom, g.top, t);
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, engine::Color32(c));
  }
  texture->Apply();
  texture->SetName("LoadingBackground" + std::to_string(index));
  return engine::Sprite::Create(texture, texture->Name());
}

// A round badge with a bright rim: the hint line's icon.
std::shared_ptr<engine::Sprite> IconSprite(const Color& color) {
  constexpr int size = 32;
  auto texture = std::make_shared<engine::Texture2D>(size, size, engine::Color32(0, 0, 0, 0));
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The distance is measured from the pixel's centre, hence the 0.5. With r = 16 the disc
      // reaches to 15.5 and turns white beyond 12, which leaves a rim 3.5 pixels wide; pixels
      // further out keep the transparent fill of the constructor.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      if (d <= r - 0.5f) texture->SetPixel(x, y, engine::Color32(d > r - 4.0f ? Color(1, 1, 1, 1) : color));
    }
  }
  texture->Apply();
  texture->SetName("LoadingHintIcon");
  return engine::Sprite::Create(texture, texture->Name());
}

RectTransform* Stretch(const char* name, RectTransform* parent) {
  RectTransform* rect = RectTransform::Create(name, parent);
  // Anchors on the parent's opposite corners with a size delta of zero make the rectangle follow
  // the parent's size exactly.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  return rect;
}

RectTransform* Placed(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors(anchor, anchor);
  // With the pivot equal to the anchor, the position is the gap between matching points of parent
  // and child. The percentage, anchored at {1, 0} with position {-60, 84}, ends 60 units left of
  // the right edge and starts 84 above the bottom.
  rect->SetPivot(anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

}  // namespace

LoadingScreen* LoadingScreenLayout::Build(engine::Transform* parent) {
  const Look look = ReadLook();
  RectTransform* root = RectTransform::Create("LoadingScreen", parent);
  engine::GameObject* go = root->gameObject();
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sorting_order);
  // The canvas is switched off here because the component gets its m_canvas only after it has been
  // added, further down.
  canvas->SetEnabled(false);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280.0f, 720.0f});
  scaler->SetMatchWidthOrHeight(0.5f);

  auto* background = Stretch("Background", root)->gameObject()->AddComponent<engine::Image>();
  background->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));

  const Vector2 bottom{0.5f, 0.0f};
  auto* hint = Placed("Hint", root, bottom, {0.0f, 120.0f}, {1040.0f, 60.0f})->gameObject()->AddComponent<engine::Text>();
  hint->SetFontSize(28);
  hint->SetAlignment(engine::TextAnchor::MiddleCenter);
  hint->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  // This is the list's sprite 0, the one LoadingScreen names in the tag it puts before each hint.
  hint->SetInlineSprites({IconSprite(look.icon)});

  RectTransform* track = Placed("ProgressTrack", root, bottom, {0.0f, 60.0f}, {900.0f, 18.0f});
  track->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.45f));
  // The fill is a child of the track, so a fill amount of 1 covers the track exactly.
  auto* bar = Stretch("ProgressFill", track)->gameObject()->AddComponent<engine::Image>();
  bar->SetColor(look.bar);
  bar->SetType(engine::ImageType::Filled);
  bar->SetFillMethod(engine::FillMethod::Horizontal);
  bar->SetFillOrigin(0);
  bar->SetFillAmount(0.0f);

  auto* percent = Placed("ProgressPercent", root, {1.0f, 0.0f}, {-60.0f, 84.0f}, {180.0f, 40.0f})
                      ->gameObject()
                      ->AddComponent<engine::Text>();
  percent->SetFontSize(26);
  percent->SetAlignment(engine::TextAnchor::MiddleRight);
  percent->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));

  auto* screen = go->AddComponent<LoadingScreen>();
  screen->m_canvas = canvas;
  screen->m_backgroundImage = background;
  // The order must be kept, because one index picks both the background and the hint.
  // LoadingScreen takes it from the number of backgrounds, so with 3 backgrounds and 5 hints the
  // last two hints do not come up.
  for (std::size_t i = 0; i < look.backgrounds.size(); ++i) {
    screen->backgroundImages.push_back(GradientSprite(look.backgrounds[i], static_cast<int>(i)));
  }
  screen->_hintDescriptionText = hint;
  screen->m_progressImage = bar;
  screen->m_progressText = percent;
  screen->m_progressTextFormat = look.format;
  screen->hintDefaults = look.hints;
  return screen;
}

}  // namespace content
