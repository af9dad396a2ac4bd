/*
 * Keeps the player name in the preference store, trimmed on both reading and writing. A generated
 * name is stored through SetUserName, so later calls return the same one.
 */
#include "economy/session/LocalAuthenticationService.h"

#include <stdexcept>

#include "economy/common/Utf16Text.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"

namespace economy {

std::string LocalAuthenticationService::GetUserName() {
  std::string name = Utf16Text::Trim(engine::PlayerPrefs::GetString(UserNameKey));
  if (!name.empty()) return name;
  // Seven characters plus four digits make 11, within the limit of 16, so SetUserName accepts it.
  name = "Player_" + std::to_string(engine::Random::Range(1000, 10000));
  SetUserName(name);
  return name;
}

void LocalAuthenticationService::SetUserName(const std::string& userName) {
  std::string name = Utf16Text::Trim(userName);
  if (name.empty()) throw std::invalid_argument("Empty user name.");
  if (Utf16Text::Length(name) > MaxNameLength) throw std::invalid_argument("User name is longer than 16 characters.");
  engine::PlayerPrefs::SetString(UserNameKey, name);
}

}  // namespace economy
