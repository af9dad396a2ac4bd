#include "framework/ui/ServiceTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasConstructor.h"
#include "framework/panels/ServiceFade.h"
#include "framework/panels/ServiceMessage.h"
#include "framework/ui/ServicePictures.h"

namespace framework {
namespace {

engine::RectTransform* Stretched(const char* name, engine::Transform* parent = nullptr) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
  rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
  return rect;
}

// Black over the whole screen; the loading indicator, a turning ring, in the
// lower-right corner.
engine::GameObject* BuildFadeScreen() {
  engine::RectTransform* root = Stretched(ServiceFade::template_path);
  engine::GameObject* go = root->gameObject();
  go->AddComponent<engine::Image>()->SetColor(engine::Color::Black());
  go->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);

  engine::RectTransform* indicator = engine::RectTransform::Create("LoadingIndicator", root);
  indicator->SetAnchors(engine::Vector2(1.0f, 0.0f), engine::Vector2(1.0f, 0.0f));
  indicator->SetPivot(engine::Vector2(1.0f, 0.0f));
  indicator->SetAnchoredPosition(engine::Vector2(-40.0f, 40.0f));
  indicator->SetSizeDelta(engine::Vector2(64.0f, 64.0f));
  auto* ring = indicator->gameObject()->AddComponent<engine::Image>();
  ring->SetSprite(ServicePictures::Load(ServicePictures::kLoadingRing));
  ring->SetType(engine::ImageType::Filled);
  ring->SetFillAmount(0.75f);
  ring->SetRaycastTarget(false);
  indicator->gameObject()->SetActive(false);

  go->AddComponent<ServiceFade>();
  return go;
}

// A dark strip at the bottom centre with a white line of text.
engine::GameObject* BuildServiceMessage() {
  engine::RectTransform* root = engine::RectTransform::Create(ServiceMessage::template_path);
  root->SetAnchors(engine::Vector2(0.5f, 0.0f), engine::Vector2(0.5f, 0.0f));
  root->SetPivot(engine::Vector2(0.5f, 0.0f));
  root->SetSizeDelta(engine::Vector2(900.0f, 110.0f));
  engine::GameObject* go = root->gameObject();
  auto* panel = go->AddComponent<engine::Image>();
  panel->SetColor(engine::Color(0.08f, 0.09f, 0.12f, 0.85f));
  panel->SetRaycastTarget(false);

  engine::RectTransform* textRect = Stretched("Message", root);
  textRect->SetOffsetMin(engine::Vector2(24.0f, 12.0f));
  textRect->SetOffsetMax(engine::Vector2(-24.0f, -12.0f));
  auto* text = textRect->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = CanvasConstructor::defaultFont()) text->SetFont(font);
  text->SetFontSize(40);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMaxSize(40);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::White());
  text->SetRaycastTarget(false);

  go->AddComponent<ServiceMessage>()->message = text;
  return go;
}

}  // namespace

void ServiceTemplates::Register() {
  engine::Resources::RegisterTemplate(ServiceFade::template_path, &BuildFadeScreen);
  engine::Resources::RegisterTemplate(ServiceMessage::template_path, &BuildServiceMessage);
}

void ServiceTemplates::Unregister() {
  engine::Resources::UnregisterTemplate(ServiceFade::template_path);
  engine::Resources::UnregisterTemplate(ServiceMessage::template_path);
}

}  // namespace framework
