#include "driving/maps/RideHudLayout.h"

#include <string>

#include "content/localization/LanguageTextKey.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

// Where an element hangs in its parent: anchor and pivot at the same point (0..1).
struct Place {
  Vector2 anchor;
  Vector2 position;
  Vector2 size;
};

RectTransform* Element(const char* name, RectTransform* parent, const Place& place) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors(place.anchor, place.anchor);
  rect->SetPivot(place.anchor);
  rect->SetAnchoredPosition(place.position);
  rect->SetSizeDelta(place.size);
  return rect;
}

// A panel covering its parent.
RectTransform* Panel(const char* name, RectTransform* parent, bool shaded = false) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  if (shaded) rect->gameObject()->AddComponent<engine::Image>()->SetColor(kShade);
  return rect;
}

engine::Text* Label(const char* name, RectTransform* parent, const Place& place, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, std::string text = {}) {
  auto* label = Element(name, parent, place)->gameObject()->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  label->SetColor(kWhite);
  label->SetText(std::move(text));
  return label;
}

engine::Image* Picture(const char* name, RectTransform* parent, const Place& place, const Color& color) {
  auto* image = Element(name, parent, place)->gameObject()->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

// The label shows its key's text in the player's language (its own text when the key is missing).
void Localized(engine::Text* label, const char* key) {
  label->gameObject()->AddComponent<content::LanguageTextKey>()->text_key = key;
}

// A label or icon that fades in and out.
void Fading(GameObject* go, float alpha) { go->AddComponent<engine::CanvasGroup>()->SetAlpha(alpha); }

void BonusIcon(const char* name, RectTransform* bar, const Color& color) {
  engine::Image* icon = Picture(name, bar, {{0.5f, 0.5f}, {580.0f, -200.0f}, {64.0f, 64.0f}}, color);
  icon->SetType(engine::ImageType::Filled);
  icon->SetFillMethod(engine::FillMethod::Radial360);
  icon->SetFillAmount(1.0f);
  Fading(icon->gameObject(), 0.0f);
}

void BuildMainPanel(RectTransform* root) {
  using engine::TextAnchor;
  RectTransform* main = Panel("MainPanel", root);
  const Vector2 top{0.5f, 1.0f};
  const Vector2 centre{0.5f, 0.5f};
  const Vector2 lowerRight{1.0f, 0.0f};

  Label("txtScore", main, {top, {0.0f, -24.0f}, {480.0f, 64.0f}}, 48, TextAnchor::MiddleCenter, "0");
  Label("scoreMultiplierTxt", main, {top, {0.0f, -88.0f}, {200.0f, 40.0f}}, 30, TextAnchor::MiddleCenter, "x1.0");
  Label("txtLScore", main, {centre, {-260.0f, 80.0f}, {260.0f, 56.0f}}, 40);
  Label("txtRScore", main, {centre, {260.0f, 80.0f}, {260.0f, 56.0f}}, 40);
  Fading(Label("txtDriftScore", main, {centre, {0.0f, 170.0f}, {360.0f, 56.0f}}, 40)->gameObject(), 0.0f);
  Fading(Label("txtCoinsBonus", main, {centre, {500.0f, -280.0f}, {240.0f, 56.0f}}, 44)->gameObject(), 0.0f);
  Label("txtStartCounter", main, {centre, {0.0f, 40.0f}, {300.0f, 180.0f}}, 150);

  // The timed bonus icons settle on a bar under the score.
  RectTransform* bar = Element("bonusBar", main, {{0.0f, 1.0f}, {0.0f, -150.0f}, {400.0f, 80.0f}});
  BonusIcon("maxPowerBonus", bar, {1.0f, 0.3f, 0.2f, 1.0f});
  BonusIcon("noTrafficBonus", bar, {0.3f, 1.0f, 0.4f, 1.0f});
  BonusIcon("x2Bonus", bar, {0.75f, 0.35f, 1.0f, 1.0f});

  Label("txtSpeed", main, {lowerRight, {-40.0f, 70.0f}, {220.0f, 80.0f}}, 72, TextAnchor::MiddleRight, "0");
  Label("txtSpeedUnits", main, {lowerRight, {-40.0f, 36.0f}, {220.0f, 36.0f}}, 26, TextAnchor::MiddleRight, "KMH");
  // The tachometer bar grows to the right with the rpm.
  Picture("tahometer", main, {{1.0f, 0.0f}, {-470.0f, 160.0f}, {100.0f, 14.0f}}, {0.0f, 1.0f, 0.0f, 1.0f})
      ->rectTransform()
      ->SetPivot({0.0f, 0.5f});
  Picture("handbrakeButton", main, {lowerRight, {-300.0f, 40.0f}, {110.0f, 110.0f}}, {1.0f, 1.0f, 1.0f, 0.6f});

  // One steering panel shows at a time, the buttons' at first.
  Panel("gyroSteeringPanel", main)->gameObject()->SetActive(false);
  Panel("touchSteeringPanel", main);
  RectTransform* slider = Panel("sliderSteeringPanel", main);
  Picture("SteeringSlider", slider, {{0.0f, 0.0f}, {40.0f, 40.0f}, {420.0f, 90.0f}}, {1.0f, 1.0f, 1.0f, 0.35f});
  slider->gameObject()->SetActive(false);
  RectTransform* wheel = Panel("wheelSteeringPanel", main);
  Picture("SteeringWheel", wheel, {{0.0f, 0.0f}, {40.0f, 40.0f}, {260.0f, 260.0f}}, {1.0f, 1.0f, 1.0f, 0.35f});
  wheel->gameObject()->SetActive(false);

  Label("masterLeftGameText", main, {top, {0.0f, -200.0f}, {800.0f, 44.0f}}, 30)->gameObject()->SetActive(false);
  Label("allPlayersLeftGameText", main, {top, {0.0f, -200.0f}, {800.0f, 44.0f}}, 30)->gameObject()->SetActive(false);
}

void BuildPausePanel(RectTransform* root) {
  RectTransform* pause = Panel("PausePanel", root, true);
  const Vector2 centre{0.5f, 0.5f};
  Localized(Label("pauseTitle", pause, {centre, {0.0f, 200.0f}, {600.0f, 80.0f}}, 60, engine::TextAnchor::MiddleCenter,
                  "PAUSE"),
            "hud_pause_title");
  Picture("musicVolumeSlider", pause, {centre, {0.0f, 60.0f}, {480.0f, 40.0f}}, {1.0f, 1.0f, 1.0f, 0.4f});
  Picture("gameVolumeSlider", pause, {centre, {0.0f, -20.0f}, {480.0f, 40.0f}}, {1.0f, 1.0f, 1.0f, 0.4f});
  Picture("pausePanelRestartButton", pause, {centre, {0.0f, -140.0f}, {280.0f, 80.0f}}, {1.0f, 0.6f, 0.1f, 1.0f});
  pause->gameObject()->SetActive(false);
}

void BuildRestartPanel(RectTransform* root) {
  RectTransform* results = Panel("RestartPanel", root, true);
  const Vector2 centre{0.5f, 0.5f};
  using engine::TextAnchor;
  RectTransform* left = Element("leftScoreTransform", results, {centre, {-300.0f, 0.0f}, {440.0f, 420.0f}});
  RectTransform* right = Element("rightScoreTransform", results, {centre, {300.0f, 0.0f}, {440.0f, 420.0f}});
  Label("txtRestartScore", left, {centre, {0.0f, 120.0f}, {420.0f, 60.0f}}, 44);
  Label("txtRestartSpeed", left, {centre, {0.0f, 20.0f}, {420.0f, 50.0f}}, 34);
  Label("txtRestartDrift", left, {centre, {0.0f, -80.0f}, {420.0f, 50.0f}}, 34);
  Label("txtRestartHighScore", right, {centre, {0.0f, 120.0f}, {420.0f, 60.0f}}, 44);
  Label("txtRestartHighSpeed", right, {centre, {0.0f, 20.0f}, {420.0f, 50.0f}}, 34);
  Label("txtRestartHighDrift", right, {centre, {0.0f, -80.0f}, {420.0f, 50.0f}}, 34);
  Element("AvailableCars", results, {{0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 120.0f}});
  Picture("restartPanelRestartButton", results, {{0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 80.0f}},
          {1.0f, 0.6f, 0.1f, 1.0f});
  results->gameObject()->SetActive(false);
}

}  // namespace

GameObject* RideHudLayout::Build() {
  RectTransform* root = RectTransform::Create("HUD");
  GameObject* hud = root->gameObject();
  hud->SetTag("UIManager");
  hud->SetLayer(engine::LayerMask::NameToLayer("UI"));
  hud->AddComponent<engine::Canvas>();
  auto* scaler = hud->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280.0f, 720.0f});
  scaler->SetMatchWidthOrHeight(0.5f);

  BuildMainPanel(root);
  Panel("SteeringTypePanel", root, true)->gameObject()->SetActive(false);
  BuildPausePanel(root);
  BuildRestartPanel(root);
  return hud;
}

}  // namespace driving
