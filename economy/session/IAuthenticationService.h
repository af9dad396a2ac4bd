#pragma once
// IAuthenticationService: signs the player in and keeps the player's name.

#include <string>

namespace economy {

class IAuthenticationService {
 public:
  virtual ~IAuthenticationService() = default;
  virtual void Auth() = 0;
  virtual std::string GetUserName() = 0;
  virtual void SetUserName(const std::string& userName) = 0;
};

}  // namespace economy
