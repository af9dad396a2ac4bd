#include "economy/popups/SoonPopup.h"

#include "content/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasBlocker.h"
#include "framework/ui/CanvasConstructor.h"

namespace economy {

namespace {

using engine::Vector2;

engine::RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 position, Vector2 size) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(Vector2(0.5f, 0.5f));
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::Text* Label(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, const char* key,
                    const char* text, int fontSize) {
  auto* label = Rect(name, parent, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), position, size)
                    ->gameObject()
                    ->AddComponent<engine::Text>();
  if (const auto& font = framework::CanvasConstructor::defaultFont()) label->SetFont(font);
  label->SetText(content::LocalizationManager::GetString(key, text));
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  label->SetRaycastTarget(false);
  return label;
}

// New roads on their way: a dimmed screen (the blocker) with a card in the middle.
engine::GameObject* BuildSoonRoads() {
  engine::RectTransform* root = nullptr;
  engine::Canvas* canvas =
      framework::CanvasConstructor::CreateCanvas("SoonRoadsPopup", engine::RenderMode::ScreenSpaceOverlay, root);
  canvas->SetSortingOrder(2000);
  root->gameObject()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution(Vector2(1920.0f, 1080.0f));
  auto* popup = root->gameObject()->AddComponent<SoonPopup>();
  engine::RectTransform* dim = Rect("Blocker", root, Vector2(0, 0), Vector2(1, 1), Vector2::Zero(), Vector2::Zero());
  dim->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  popup->canvasBlocker = dim->gameObject()->AddComponent<framework::CanvasBlocker>();
  engine::RectTransform* card =
      Rect("Card", root, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2::Zero(), Vector2(900.0f, 420.0f));
  auto* face = card->gameObject()->AddComponent<engine::Image>();
  face->SetColor(engine::Color(0.1f, 0.12f, 0.18f, 1.0f));
  face->SetRaycastTarget(false);
  Label("Title", card, Vector2(0.0f, 110.0f), Vector2(840.0f, 100.0f), "popup_soon_title", "Coming soon", 72);
  Label("Text", card, Vector2(0.0f, -40.0f), Vector2(840.0f, 160.0f), "popup_soon_roads", "New roads are on their way!",
        44);
  Label("Hint", card, Vector2(0.0f, -160.0f), Vector2(840.0f, 60.0f), "popup_tap_to_close", "Tap to close", 32);
  canvas->SetEnabled(false);
  popup->canvas = canvas;
  return root->gameObject();
}

}  // namespace

void SoonPopup::RegisterTemplates() { engine::Resources::RegisterTemplate(kSoonRoadsTemplate, &BuildSoonRoads); }

void SoonPopup::OnEnable() { framework::CanvasBlocker::OnClick() += engine::Action<>::Bind(this, &SoonPopup::Hide); }

void SoonPopup::OnDisable() { framework::CanvasBlocker::OnClick() -= engine::Action<>::Bind(this, &SoonPopup::Hide); }

void SoonPopup::StartShow(float startDelay, float duration) {
  StopRoutine(m_routine);
  m_routine = StartRoutine(Show(startDelay, duration));
  ShowPopup.Invoke();
}

engine::Routine SoonPopup::Show(float startDelay, float duration) {
  if (startDelay > 0.0f) co_await engine::WaitForSeconds(startDelay);
  if (auto* c = canvas.Get()) c->SetEnabled(true);
  co_await engine::WaitForSeconds(duration);
  Close();
}

void SoonPopup::Hide() {
  StopAllRoutines();
  m_routine = {};
  Close();
}

void SoonPopup::Close() {
  if (auto* c = canvas.Get()) c->SetEnabled(false);
  HidePopup.Invoke();
}

}  // namespace economy
