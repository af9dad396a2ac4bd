/*
 * Builds the systems object in steps, giving up before any later step that would need it.
 */
#include "framework/startup/Bootstrapper.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace framework {

void Bootstrapper::Execute() {
  if (!engine::Resources::HasTemplate(kTemplatePath)) {
    engine::Debug::LogError(engine::Str("Bootstrapper: no template '", kTemplatePath, "'; the game has no systems"));
    return;
  }
  engine::GameObject* systems = engine::Resources::Instantiate(kTemplatePath);
  // An existing template can still fail to build, and the calls below need an object.
  if (!systems) return;
  engine::Object::DontDestroyOnLoad(systems);
  systems->SetName(kObjectName);
}

}  // namespace framework
