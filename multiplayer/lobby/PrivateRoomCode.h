#pragma once
// PrivateRoomCode: the code friends meet by in a private room; it is also the room's
// name on the room service. Its first two characters are the index of the room's
// region in the region list ("02" for eu), which a joining player reads to move to
// that region; the six digits after them come from the system's cryptographic random
// source, so that one code tells nothing about another. Codes of other builds (the
// region index, then any digits, at least 5 characters in all) join the same way.

#include <string>
#include <vector>

namespace multiplayer {

class PrivateRoomCode {
 public:
  PrivateRoomCode() = delete;

  static constexpr int kRandomDigits = 6;
  // A code shorter than this is not looked up at all.
  static constexpr std::size_t kMinimumLength = 5;

  // The room service's region codes; a code's first two characters index this list.
  static const std::vector<std::string>& Regions();
  // The region's index in the list; -1 for a region not in it.
  static int RegionIndex(const std::string& region);
  // The region of a code: its first two characters read as a decimal number that
  // indexes the list. False (index -1) when they read as no such index.
  static bool ReadRegionIndex(const std::string& code, int& regionIndex);
  // A new code for the region of that index; empty (logged) for an index outside the
  // list or when the random source fails.
  static std::string Make(int regionIndex);
};

}  // namespace multiplayer
