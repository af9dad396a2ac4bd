#pragma once
// SpriteByDifficulityPreset: a task row's background picture per difficulty. The
// first pair of a difficulty answers; none when it has no pair.

#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "quests/daily/Difficulty.h"

namespace quests {

struct SpriteDifficulityPair {
  Difficulty m_difficulity = Difficulty::Easy;
  std::shared_ptr<engine::Sprite> m_sprite;
};

class SpriteByDifficulityPreset {
 public:
  std::vector<SpriteDifficulityPair> m_pairs;

  std::shared_ptr<engine::Sprite> GetSpriteByDifficulity(Difficulty difficulty) const {
    for (const auto& pair : m_pairs) {
      if (pair.m_difficulity == difficulty) return pair.m_sprite;
    }
    return nullptr;
  }
  int PairCount() const { return static_cast<int>(m_pairs.size()); }
  const SpriteDifficulityPair& GetPair(int index) const { return m_pairs.at(static_cast<std::size_t>(index)); }
};

}  // namespace quests
