#pragma once
// InputFieldView: a text input that hands the end of an edit to its presenter and
// shows what the presenter gives it.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "multiplayer/lobby/IInputFieldPresenter.h"

namespace engine {
class InputField;
}

namespace multiplayer {

class InputFieldView : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> inputField;
  std::shared_ptr<IInputFieldPresenter> _presenter;

  void Init(std::shared_ptr<IInputFieldPresenter> presenter) { _presenter = std::move(presenter); }
  // The input's end of editing: the field's text goes to the presenter.
  void OnEndEdit();
  // Shows the text without raising the field's change events.
  void UpdateInputFieldText(const std::string& text);
};

}  // namespace multiplayer
