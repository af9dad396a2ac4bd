/*
 * Builds the ad's screen out of engine UI objects and keeps references to only two of them: the
 * root, which tells whether the panel is open, and the countdown text, which Update rewrites. Open
 * puts a cover over the whole canvas and hangs the picture, the countdown and the close button on
 * it with the helpers Box and Label. The panel measures no time and does not close itself on a
 * tap; it only calls the function given to Open, and its owner calls Update and Close.
 */
#include "platform/ads/AdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

// Both anchors are the same point, so the box does not stretch with its parent: the size is its
// real size and the position is an offset from that point.
engine::RectTransform* Box(const char* name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size, engine::Color color) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetColor(color);
  return rect;
}

// The anchors span the parent and the size delta is zero, so the text area always matches its box.
// The given size is also the upper limit for best fit, so long text can shrink but not grow past
// it.
engine::Text* Label(engine::Transform* parent, const std::string& text, int size, engine::Color color) {
  engine::RectTransform* rect = engine::RectTransform::Create("Text", parent);
  rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
  rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = engine::Font::Default(); font && font->IsValid()) label->SetFont(font);
  label->SetFontSize(size);
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMaxSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  // The text lies over its box, so it must not catch taps; otherwise the "X" would cover the
  // button beneath it.
  label->SetRaycastTarget(false);
  label->SetText(text);
  return label;
}

}  // namespace

void AdPanel::Open(std::function<void()> onClose) {
  // Opening twice replaces the first panel, so no root is left behind without a reference.
  Close();
  engine::RectTransform* rootRect = engine::RectTransform::Create(kObjectName);
  engine::GameObject* root = rootRect->gameObject();
  // The root outlives a scene change, so an ad stays up if the game loads another scene beneath
  // it.
  engine::Object::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kSortingOrder);
  root->AddComponent<engine::GraphicRaycaster>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(engine::Vector2(1920.0f, 1080.0f));
  scaler->SetMatchMode(engine::ScreenMatchMode::Expand);
  // Taps need an event system, and the current scene may not have one.
  if (!engine::EventSystem::current()) engine::EventSystem::EnsureExists();

  // The cover takes every tap that misses the button, so nothing reaches the game.
  engine::RectTransform* cover = engine::RectTransform::Create("Cover", rootRect);
  cover->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
  cover->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
  cover->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.03f, 0.04f, 0.07f, 0.9f));

  const engine::Vector2 middle(0.5f, 0.5f);
  engine::RectTransform* video =
      Box("Video", cover, middle, engine::Vector2(0.0f, 60.0f), engine::Vector2(1100.0f, 560.0f),
          engine::Color(0.96f, 0.55f, 0.12f, 1.0f));
  Label(video, "Rewarded video", 96, engine::Color(0.1f, 0.06f, 0.02f, 1.0f));

  // The box is fully transparent and serves only to place and size the countdown text.
  engine::RectTransform* line =
      Box("Countdown", cover, middle, engine::Vector2(0.0f, -300.0f), engine::Vector2(900.0f, 90.0f),
          engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  // Empty until the first Update fills it.
  countdown_ = Label(line, "", 56, engine::Color::White());

  // Anchored to the upper-right corner; the negative offsets move it inwards from both edges.
  engine::RectTransform* close =
      Box("Close", cover, engine::Vector2(1.0f, 1.0f), engine::Vector2(-90.0f, -90.0f), engine::Vector2(110.0f, 110.0f),
          engine::Color(0.85f, 0.87f, 0.9f, 1.0f));
  Label(close, "X", 64, engine::Color(0.05f, 0.05f, 0.08f, 1.0f));
  auto* button = close->gameObject()->AddComponent<engine::Button>();
  // The action shares ownership of the callback, so it lives as long as the button's handler does.
  // An empty callback makes the tap do nothing.
  auto handler = std::make_shared<std::function<void()>>(std::move(onClose));
  button->onClick += engine::Action<>([handler] {
    if (*handler) (*handler)();
  });
  root_ = root;
}

void AdPanel::Update(double secondsLeft, bool rewardEarned) {
  engine::Text* text = countdown_.Get();
  // With no panel open there is no text, so shows without a window can call this every frame.
  if (!text) return;
  if (rewardEarned) {
    text->SetText("Reward earned");
  } else {
    // Rounded up, so 4.2 seconds left reads as 5 and the counter reaches 0 only when the time is
    // really up. Negative values also read as 0.
    const int seconds = secondsLeft > 0.0 ? static_cast<int>(std::ceil(secondsLeft)) : 0;
    text->SetText("Reward in " + std::to_string(seconds) + " s");
  }
}

void AdPanel::Close() {
  if (engine::GameObject* root = root_.Get()) engine::Object::Destroy(root);
  // The references are dropped at once, so IsOpen is false as soon as this returns. Calling it on
  // a closed panel changes nothing.
  root_.Reset();
  countdown_.Reset();
}

}  // namespace platform
