/*
 * Opens a quit question on Escape and closes it on the next one, with the panel reference deciding
 * which of the two happens.
 */
#include "framework/panels/QuitMenu.h"

#include "content/localization/LocalizationManager.h"
#include "engine/core/Application.h"
#include "framework/input/KeyListener.h"
#include "framework/panels/WarningPanel.h"

namespace framework {
namespace {

using KeyAction = engine::Action<engine::KeyCode>;
using QuitKey = void (QuitMenu::*)(engine::KeyCode);

}  // namespace

void QuitMenu::OnEnable() {
  // The cast picks the overload that takes a key; OnDisable must bind the same one for the removal
  // to match.
  KeyListener::AddKey(engine::KeyCode::Escape, KeyAction::Bind(this, static_cast<QuitKey>(&QuitMenu::ShowQuitDialogue)));
}

void QuitMenu::OnDisable() {
  KeyListener::OnKeyPressed() -= KeyAction::Bind(this, static_cast<QuitKey>(&QuitMenu::ShowQuitDialogue));
}

void QuitMenu::ShowQuitDialogue(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) ShowQuitDialogue();
}

void QuitMenu::ShowQuitDialogue() {
  if (WarningPanel* open = panel.Get()) {
    open->HideMessage();
    return;
  }
  panel = WarningPanel::Show(content::LocalizationManager::GetString(localizationKey, defaultMessage), false, true)
              ->OnAccept([] { engine::Application::Quit(); }, false)
              ->OnCancel({}, true)
              ->OnFadeClick({}, true);
}

void QuitMenu::HideDialogue() {
  if (WarningPanel* open = panel.Get()) open->HideMessage();
  // Dropping the reference lets the next ShowQuitDialogue open a new panel even while this one is
  // still closing.
  panel.Reset();
}

}  // namespace framework
