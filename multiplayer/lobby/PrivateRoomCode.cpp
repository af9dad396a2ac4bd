/*
 * Builds and reads room codes around one fixed region list, whose positions are the first two
 * digits of a code. Make and ReadRegionIndex must agree on that layout, since one player's code is
 * read on another's machine.
 */
#include "multiplayer/lobby/PrivateRoomCode.h"

#include <charconv>

#include <openssl/rand.h>

#include "engine/core/Debug.h"

namespace multiplayer {

const std::vector<std::string>& PrivateRoomCode::Regions() {
  // The order is part of the code format: moving an entry would send the holder of an existing
  // code to another region.
  static const std::vector<std::string> regions = {"ru", "rue", "eu", "us", "usw", "tr", "asia", "au",
                                                   "cae", "in", "jp", "za", "sa", "kr", "cn"};
  return regions;
}

int PrivateRoomCode::RegionIndex(const std::string& region) {
  const auto& regions = Regions();
  for (std::size_t i = 0; i < regions.size(); ++i) {
    if (regions[i] == region) return static_cast<int>(i);
  }
  return -1;
}

bool PrivateRoomCode::ReadRegionIndex(const std::string& code, int& regionIndex) {
  regionIndex = -1;
  if (code.size() < 2) return false;
  int value = 0;
  const char* first = code.data();
  const char* last = first + 2;
  auto [end, error] = std::from_chars(first, last, value);
  // Both characters must be digits of the number: "2x" stops after one and fails here, while "-1"
  // parses and fails the range test below.
  if (error != std::errc() || end != last) return false;
  if (value < 0 || value >= static_cast<int>(Regions().size())) return false;
  regionIndex = value;
  return true;
}

std::string PrivateRoomCode::Make(int regionIndex) {
  if (regionIndex < 0 || regionIndex >= static_cast<int>(Regions().size())) {
    engine::Debug::LogError("PrivateRoomCode: no region with the index " + std::to_string(regionIndex));
    return {};
  }
  // Padded to two characters, so index 2 gives "02" and index 14 gives "14".
  std::string code = (regionIndex < 10 ? "0" : "") + std::to_string(regionIndex);
  while (code.size() < 2 + static_cast<std::size_t>(kRandomDigits)) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
      engine::Debug::LogError("PrivateRoomCode: the random source failed");
      return {};
    }
    // Bytes of 250 and above are dropped, so that every digit is as likely as the others.
    for (unsigned char b : bytes) {
      // 256 is no multiple of 10: with 250 to 255 kept, the digits 0 to 5 would each come up once
      // more often. The outer loop draws again if too few bytes remain.
      if (b >= 250 || code.size() >= 2 + static_cast<std::size_t>(kRandomDigits)) continue;
      code += static_cast<char>('0' + b % 10);
    }
  }
  return code;
}

}  // namespace multiplayer
