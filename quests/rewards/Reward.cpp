/*
 * Forwards paying and describing a catalogue row to the executor its RewardType names, looked up
 * again on each call so that a changed RewardType takes effect.
 */
#include "quests/rewards/Reward.h"

#include "engine/core/Debug.h"
#include "quests/rewards/RewardsFactory.h"
#include "quests/ui/QuestPictures.h"

namespace quests {

bool Reward::FindExecutor() {
  // A failed lookup overwrites the pointer with null, so no earlier executor stays behind.
  RewardExecutor = RewardsFactory::CreateExecutor(RewardType);
  if (RewardExecutor) return true;
  engine::Debug::LogError(engine::Str("Reward ", ID, ": no executor is called '", RewardType, "'"));
  return false;
}

bool Reward::Execute() { return FindExecutor() && RewardExecutor->Execute(RewardParams); }

std::string Reward::GetLocalizedDescription() {
  return FindExecutor() ? RewardExecutor->GetLocalizedDescription(RewardParams) : std::string();
}

std::shared_ptr<engine::Sprite> Reward::GetSprite() const { return QuestPictures::Load(ImagePath); }

}  // namespace quests
