/*
 * Listens for keys while enabled and turns Escape into a scene switch, where a non-empty sceneName
 * wins over target_scene.
 */
#include "content/scenes/wyn/SwitchBackToScene.h"

#include "content/scenes/wyn/SceneLoader.h"
#include "framework/input/KeyListener.h"

namespace content::wyn {

void SwitchBackToScene::OnEnable() {
  framework::KeyListener::AddKey(engine::KeyCode::Escape,
                                 engine::Action<engine::KeyCode>::Bind(this, &SwitchBackToScene::ProcessKey));
}

void SwitchBackToScene::OnDisable() {
  // Names the same object and method as OnEnable, so this removes the binding made there.
  framework::KeyListener::OnKeyPressed() -= engine::Action<engine::KeyCode>::Bind(this, &SwitchBackToScene::ProcessKey);
}

void SwitchBackToScene::ProcessKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) Action();
}

void SwitchBackToScene::Action() {
  if (sceneName.empty()) {
    SceneLoader::SwitchToScene(target_scene, -1.0f);
  } else {
    SceneLoaderBase::SwitchToScene(sceneName, -1.0f);
  }
}

}  // namespace content::wyn
