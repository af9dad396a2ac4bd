#include "framework/services/ServiceContainer.h"

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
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
    engine::RectTransform* rect =
        CanvasConstructor::CreateCanvas(kCanvasName, engine::RenderMode::ScreenSpaceOverlay, kCanvasSortingOrder);
    rect->SetParent(parent, false);
    canvas = rect->gameObject();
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
