#pragma once
// LastResult: the last ride's result kept for the return reward of the next start,
// under "LastRaceResult" as {"score":..,"maxSpeed":..,"maxDrift":..,"sceneName":".."}.
// The ride writes it when its results panel opens (nothing for a score of 0 or less)
// and the store is saved at once, so a crash does not lose it; the return reward reads
// it and deletes it when it closes, as does the ride's own coin doubling.
//
// The stored text is outside input: a result that does not read whole, or whose score
// is not above 0 and at most INT32_MAX / 2 (so twice the score is still a balance), is
// refused (logged) and deleted.

#include <climits>
#include <optional>
#include <string>

namespace economy {

struct LastResult {
  static constexpr const char* PrefsKey = "LastRaceResult";
  static constexpr int kMaxScore = INT_MAX / 2;
  static constexpr std::size_t kMaxSceneNameBytes = 128;

  int score = 0;
  int maxSpeed = 0;
  int maxDrift = 0;
  std::string sceneName;

  static void Save(int score, int maxSpeed, int maxDrift, const std::string& sceneName);
  // The stored result when there is a valid one.
  static std::optional<LastResult> Read();
  static void Clear();

  std::string ToJson() const;
};

}  // namespace economy
