#pragma once
// IInputFieldPresenter: what an input field's view hands its edits to.

#include <string>

namespace multiplayer {

class IInputFieldPresenter {
 public:
  virtual ~IInputFieldPresenter() = default;
  // The player finished editing the field's text.
  virtual void OnEndEdit(const std::string& text) = 0;
  // Writes the presented value into the field.
  virtual void UpdateInputFieldText() = 0;
};

}  // namespace multiplayer
