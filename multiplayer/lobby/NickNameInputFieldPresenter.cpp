/*
 * Carries the player's name between the name service and the input field. The service is looked up
 * through the session on each use, so a session that has gone turns both directions into no-ops.
 */
#include "multiplayer/lobby/NickNameInputFieldPresenter.h"

#include <exception>

#include "economy/session/GameSession.h"
#include "engine/core/Debug.h"
#include "multiplayer/lobby/InputFieldView.h"

namespace multiplayer {

NickNameInputFieldPresenter::NickNameInputFieldPresenter(InputFieldView* nicknameInputField,
                                                         economy::GameSession* session)
    : _nicknameInputField(nicknameInputField), _session(session) {
  // A virtual call in a constructor runs this class's own version, and both members it reads are
  // already initialised.
  UpdateInputFieldText();
}

economy::IAuthenticationService* NickNameInputFieldPresenter::AuthService() const {
  economy::GameSession* session = _session.Get();
  return session && session->UserInfoContainer() ? &session->UserInfoContainer()->AuthenticationService() : nullptr;
}

void NickNameInputFieldPresenter::OnEndEdit(const std::string& text) {
  economy::IAuthenticationService* service = AuthService();
  if (!service) return;
  try {
    // A refusal arrives as an exception; catching it here keeps it from escaping into the field's
    // end-of-edit event.
    service->SetUserName(text);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Nickname refused: ") + e.what());
  }
}

void NickNameInputFieldPresenter::UpdateInputFieldText() {
  economy::IAuthenticationService* service = AuthService();
  if (service && _nicknameInputField) _nicknameInputField->UpdateInputFieldText(service->GetUserName());
}

}  // namespace multiplayer
