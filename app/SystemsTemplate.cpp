#include "app/SystemsTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"
#include "framework/context/ResourceManager.h"
#include "framework/input/TouchesCache.h"
#include "framework/startup/Bootstrapper.h"
#include "multiplayer/NetworkManager.h"

namespace app {

void RegisterSystemsTemplate() {
  engine::Resources::RegisterTemplate(framework::Bootstrapper::kTemplatePath, [] {
    auto* systems = engine::GameObject::Create("Systems");
    // The context first: it registers when the object wakes and finds its managers wired.
    auto* context = systems->AddComponent<framework::GameContext>();
    context->networkManager = systems->AddComponent<multiplayer::NetworkManager>();
    context->resourceManager = systems->AddComponent<framework::ResourceManager>();
    systems->AddComponent<framework::TouchesCache>();
    return systems;
  });
}

}  // namespace app
