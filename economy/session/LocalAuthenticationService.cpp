#include "economy/session/LocalAuthenticationService.h"

#include <stdexcept>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"

namespace economy {
namespace {

// Decodes the UTF-8 sequence at `at` (an invalid byte reads as itself, one byte long).
char32_t Decode(const std::string& s, std::size_t at, std::size_t& length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(at);
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (at + length > s.size()) length = 1;
  if (length == 1) return lead;
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      length = 1;
      return lead;
    }
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  return cp;
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(const std::string& s) {
  std::size_t begin = 0, end = 0, length = 0;
  bool leading = true;
  for (std::size_t i = 0; i < s.size(); i += length) {
    bool blank = IsWhiteSpace(Decode(s, i, length));
    if (leading && blank) begin = i + length;
    if (!blank) {
      leading = false;
      end = i + length;
    }
  }
  return end > begin ? s.substr(begin, end - begin) : std::string();
}

std::size_t Utf16Length(const std::string& s) {
  std::size_t units = 0, length = 0;
  for (std::size_t i = 0; i < s.size(); i += length) units += Decode(s, i, length) >= 0x10000 ? 2 : 1;
  return units;
}

}  // namespace

std::string LocalAuthenticationService::GetUserName() {
  std::string name = Trim(engine::PlayerPrefs::GetString(UserNameKey));
  if (!name.empty()) return name;
  name = "Player_" + std::to_string(engine::Random::Range(1000, 10000));
  SetUserName(name);
  return name;
}

void LocalAuthenticationService::SetUserName(const std::string& userName) {
  std::string name = Trim(userName);
  if (name.empty()) throw std::invalid_argument("Empty user name.");
  if (Utf16Length(name) > MaxNameLength) throw std::invalid_argument("User name is longer than 16 characters.");
  engine::PlayerPrefs::SetString(UserNameKey, name);
}

}  // namespace economy
