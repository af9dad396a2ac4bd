/*
 * Builds both session containers on waking and hands the identity container a device-local
 * authentication service, which it then owns.
 */
#include "economy/session/GameSession.h"

#include "economy/session/LocalAuthenticationService.h"

namespace economy {

void GameSession::Awake() {
  m_userInfoContainer = std::make_unique<economy::UserInfoContainer>(std::make_unique<LocalAuthenticationService>());
  m_userGameDataContainer = std::make_unique<economy::UserGameDataContainer>();
}

}  // namespace economy
