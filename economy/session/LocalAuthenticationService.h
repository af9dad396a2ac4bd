#pragma once
// LocalAuthenticationService: the player's name, kept on the device under
// "UserName" and shown and sent in multiplayer. A player without a name gets
// "Player_" and four random digits on first asking.

#include <string>

#include "economy/session/IAuthenticationService.h"

namespace economy {

class LocalAuthenticationService : public IAuthenticationService {
 public:
  static constexpr const char* UserNameKey = "UserName";
  static constexpr int MaxNameLength = 16;  // in 16-bit units

  // Nothing to sign in to on the device.
  void Auth() override {}
  // The stored name without surrounding white space; a missing or blank name is
  // replaced by a generated one, which is stored.
  std::string GetUserName() override;
  // Stores the name without surrounding white space (the store is not saved here).
  // Throws std::invalid_argument "Empty user name." or "User name is longer than 16
  // characters."; the stored name then stays as it was.
  void SetUserName(const std::string& userName) override;
};

}  // namespace economy
