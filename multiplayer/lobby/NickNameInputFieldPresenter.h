#pragma once
// NickNameInputFieldPresenter: binds the multiplayer view's nickname field to the
// player's name. Made, it shows the name; an edit stores the typed name through the
// session's name service (trimmed, 1 to 16 characters). A name the service refuses
// is logged and leaves the stored name as it was; the field keeps what was typed.
// The room service hears the name with the next matchmaking.

#include <string>

#include "engine/core/Ref.h"
#include "multiplayer/lobby/IInputFieldPresenter.h"

namespace economy {
class GameSession;
class IAuthenticationService;
}  // namespace economy

namespace multiplayer {

class InputFieldView;

class NickNameInputFieldPresenter : public IInputFieldPresenter {
 public:
  NickNameInputFieldPresenter(InputFieldView* nicknameInputField, economy::GameSession* session);

  void OnEndEdit(const std::string& text) override;
  void UpdateInputFieldText() override;

 private:
  // The session's name service; null once the session is gone.
  economy::IAuthenticationService* AuthService() const;

  engine::Ref<InputFieldView> _nicknameInputField;
  engine::Ref<economy::GameSession> _session;  // its name service is the one presented
};

}  // namespace multiplayer
