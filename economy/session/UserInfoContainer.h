/*
 * Owns the authentication service for the session and lends it by reference, valid only while the
 * container lives.
 */
#pragma once
// UserInfoContainer: the player's identity for the session.

#include <memory>

#include "economy/session/IAuthenticationService.h"

namespace economy {

class UserInfoContainer {
 public:
  // The service must not be null, because the accessor dereferences it unchecked.
  explicit UserInfoContainer(std::unique_ptr<IAuthenticationService> authenticationService)
      : m_authenticationService(std::move(authenticationService)) {}

  IAuthenticationService& AuthenticationService() const { return *m_authenticationService; }

 private:
  std::unique_ptr<IAuthenticationService> m_authenticationService;
};

}  // namespace economy
