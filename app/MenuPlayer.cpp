/*
 * Operates the menu by object name, as a player would by sight. The queries tell whether a scene,
 * view or object is ready and change nothing; Tap and ReachMainView press buttons. Nothing here
 * waits, so a caller asks again each frame until the answer is true and taps only then.
 */
#include "app/MenuPlayer.h"

#include "content/scenes/SceneLoader.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "garage/menu/MenuManager.h"
#include "garage/menu/MenuSceneBuilder.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"

namespace app {
namespace {

// The object's button when it can take a tap now.
engine::Button* Tappable(engine::GameObject* go) {
  // Accepts null, so the result of a lookup can be passed straight in.
  engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
  return button && button->IsInteractable() ? button : nullptr;
}

}  // namespace

bool MenuPlayer::MenuSettled() {
  // The scene's name alone is not enough, since a switch or level load may still be running while
  // the menu is the active scene.
  return engine::SceneManager::GetActiveScene().Name() == garage::MenuSceneBuilder::kSceneName &&
         !content::SceneLoader::IsSwitching() && !content::wyn::SceneLoaderBase::IsLoadingLevel();
}

bool MenuPlayer::IsShownOnTop(const char* name) {
  garage::MenuManager* menu = garage::MenuManager::Instance();
  garage::ScreenViewManager* views = menu ? menu->screenViewManager() : nullptr;
  garage::ScreenView* top = views ? views->currentView() : nullptr;
  // A view that is still opening or closing is not in the Shown state, so waiting for this also
  // waits out its transition. Before the menu exists the lookups above yield null and the answer
  // is false.
  return top && top->gameObject()->Name() == name && top->state() == garage::ToggleState::Shown;
}

bool MenuPlayer::IsShown(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go && go->ActiveInHierarchy();
}

bool MenuPlayer::Tap(const char* name) {
  engine::Button* button = Tappable(engine::GameObject::Find(name));
  if (!button) {
    engine::Debug::LogError(engine::Str("Start: the menu's ", name, " cannot be tapped"));
    return false;
  }
  button->Click();
  return true;
}

bool MenuPlayer::ReachMainView() {
  if (!MenuSettled()) return false;
  if (IsShownOnTop("MainView")) return true;
  struct Answer {
    const char* dialog;
    const char* button;
  };
  // At most one dialog is answered per call, the daily reward first. The result is still false
  // after a tap; a later call finds out whether the main view has come up.
  for (const Answer& answer : {Answer{"DailyRewarded", "CollectButton"}, Answer{"ReturnRewarded", "CloseButton"}}) {
    engine::GameObject* dialog = engine::GameObject::Find(answer.dialog);
    // Looked up inside the dialog, because a name like "CloseButton" may well occur elsewhere in
    // the menu.
    engine::Transform* found = dialog ? dialog->transform()->FindDeep(answer.button) : nullptr;
    engine::GameObject* go = found ? found->gameObject() : nullptr;
    // A dialog shows through its own canvas, which stays switched on while it is up.
    const engine::Canvas* canvas = go ? go->GetComponentInParent<engine::Canvas>() : nullptr;
    const bool shown = go && go->ActiveInHierarchy() && canvas && canvas->Enabled();
    if (engine::Button* button = shown ? Tappable(go) : nullptr) {
      button->Click();
      break;
    }
  }
  return false;
}

}  // namespace app
