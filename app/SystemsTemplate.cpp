#include "app/SystemsTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/startup/Bootstrapper.h"

namespace app {

void RegisterSystemsTemplate() {
  engine::Resources::RegisterTemplate(framework::Bootstrapper::kTemplatePath,
                                      [] { return engine::GameObject::Create("Systems"); });
}

}  // namespace app
