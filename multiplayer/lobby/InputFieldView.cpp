/*
 * Relays text between an input field and its presenter; an edit that ends before Init supplies a
 * presenter is dropped.
 */
#include "multiplayer/lobby/InputFieldView.h"

#include "engine/ui/InputField.h"

namespace multiplayer {

void InputFieldView::OnEndEdit() {
  if (_presenter && inputField) _presenter->OnEndEdit(inputField->text());
}

void InputFieldView::UpdateInputFieldText(const std::string& text) {
  if (inputField) inputField->SetTextWithoutNotify(text);
}

}  // namespace multiplayer
