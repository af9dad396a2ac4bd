/*
 * Writes the error, which needs the object's name, the active scene's name and the stored reason,
 * before it deactivates the object carrying the component.
 */
#include "framework/utils/ObsoleteTemplateComponent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace framework {

void ObsoleteTemplateComponent::Start() {
  engine::Debug::LogError(engine::Str("Game object ", gameObject()->Name(), " on scene ",
                                      engine::SceneManager::GetActiveScene().Name(), " are obsoleted: ", comment));
  gameObject()->SetActive(false);
}

}  // namespace framework
