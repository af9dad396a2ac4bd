#include "framework/services/ServiceContainer.h"

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasConstructor.h"

namespace framework {
namespace {

engine::Ref<engine::GameObject> container;
engine::Ref<engine::GameObject> canvas;

}  // namespace

engine::GameObject* ServiceContainer::Container() {
  if (!container) {
    container = engine::GameObject::Create(kContainerName);
    engine::Object::DontDestroyOnLoad(container.Get());
  }
  return container.Get();
}

engine::RectTransform* ServiceContainer::Canvas() {
  if (!canvas) {
    engine::Transform* parent = Container()->transform();
    const bool hadEventSystem = engine::EventSystem::current() != nullptr;
    engine::RectTransform* rect =
        CanvasConstructor::CreateCanvas(kCanvasName, engine::RenderMode::ScreenSpaceOverlay, kCanvasSortingOrder);
    // The service panels are laid out for a 1920 x 1080 landscape screen.
    rect->gameObject()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution(
        engine::Vector2(kReferenceWidth, kReferenceHeight));
    rect->SetParent(parent, false);
    canvas = rect->gameObject();
    // An event system made for the service canvas stays with it across scene loads, so
    // its panels take taps in scenes without one of their own.
    if (engine::EventSystem* system = engine::EventSystem::current(); system && !hadEventSystem) {
      system->transform()->SetParent(parent, false);
    }
  }
  return static_cast<engine::RectTransform*>(canvas->transform());
}

bool ServiceContainer::IsContainer(const engine::Object* object) { return object && container.Get() == object; }

engine::GameObject* ServiceContainer::Instantiate(const std::string& templatePath) {
  return engine::Resources::Instantiate(templatePath, Container()->transform());
}

engine::GameObject* ServiceContainer::InstantiateUI(const std::string& templatePath, bool firstChild) {
  engine::GameObject* copy = engine::Resources::Instantiate(templatePath, Canvas());
  if (copy && firstChild) copy->transform()->SetAsFirstSibling();
  return copy;
}

}  // namespace framework
