#include "framework/ui/ServiceTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/panels/ServiceFade.h"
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

}  // namespace

void ServiceTemplates::Register() {
  engine::Resources::RegisterTemplate(ServiceFade::template_path, &BuildFadeScreen);
}

void ServiceTemplates::Unregister() { engine::Resources::UnregisterTemplate(ServiceFade::template_path); }

}  // namespace framework
