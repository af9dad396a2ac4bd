// The shipped daily quest content: the catalogue covers every kind of task at every
// difficulty, its texts are in every language and hold only {0}, and every reward pays
// coins and has a picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "content/localization/LocalizationText.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/JsonData.h"
#include "framework/settings/WYNSettings.h"
#include "quests/core/QuestConfig.h"
#include "quests/core/QuestDescriptionFormat.h"
#include "quests/daily/DailyQuestConfig.h"
#include "quests/rewards/MoneyRewardExecutor.h"
#include "quests/rewards/RewardsManager.h"

namespace quests {
namespace {

TEST(DailyContentTest, TheCatalogueCoversEveryKindAtEveryDifficulty) {
  engine::test::TestEngine engine;
  const DailyQuestConfigCatalog catalog = DailyQuestConfigCatalog::Load();
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);
  std::map<QuestType, std::set<Difficulty>> seen;
  std::set<int> ids;
  for (const auto& row : catalog.Configs) {
    seen[row.QuestType].insert(row.Difficulty);
    // Ids have to be unique because the save record finds and restores a task by its id alone.
    EXPECT_TRUE(ids.insert(row.ID).second) << "id " << row.ID << " twice";
    EXPECT_GT(row.GoalProgress, 0) << row.ID;
    EXPECT_NE(static_cast<int>(row.TrackerType), 0) << row.ID;
    EXPECT_FALSE(row.LocalizationKey.empty()) << row.ID;
  }
  // The ad task is checked apart from the loop: one row of any difficulty is enough for it.
  EXPECT_FALSE(seen[QuestType::RewardedAd].empty());
  // Walks the enum by number, so the kinds from Booster to DriveTime must be consecutive: a gap
  // would give an empty set and fail. A kind added after DriveTime is not covered until the upper
  // bound moves.
  for (int type = static_cast<int>(QuestType::Booster); type <= static_cast<int>(QuestType::DriveTime); ++type) {
    EXPECT_EQ(seen[static_cast<QuestType>(type)].size(), 3u) << "quest type " << type;
  }
  EXPECT_FALSE(QuestConfigCatalog::Load().Configs.empty());
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);
}

TEST(DailyContentTest, EveryTaskTextIsInEveryLanguageAndHoldsOnlyItsGoal) {
  engine::test::TestEngine engine;
  const DailyQuestConfigCatalog catalog = DailyQuestConfigCatalog::Load();
  for (auto lang : framework::WYNSettings::Settings().available_languages) {
    std::string name = content::Languages::NameOf(lang);
    // The language files are named in lower case. The lambda takes unsigned char because
    // std::tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    SCOPED_TRACE(name);
    auto text = engine::Resources::LoadText("LanguageText/Text" + name, ".json");
    // Fatal, because the text is dereferenced just below; the trace names the language.
    ASSERT_TRUE(text);
    std::shared_ptr<content::LocalizationText> table;
    ASSERT_TRUE(content::LocalizationText::TryParse(*text, content::TextFormat::JsonSingleRoot, table, name));
    for (const auto& row : catalog.Configs) {
      // The fallback is empty, so a missing key shows as a missing text. The emptiness needs its
      // own check, since a text without a placeholder counts as valid.
      const std::string localized = table->Get(row.LocalizationKey, "");
      EXPECT_FALSE(localized.empty()) << row.LocalizationKey;
      EXPECT_TRUE(QuestDescriptionFormat::IsValid(localized)) << row.LocalizationKey << ": " << localized;
    }
    EXPECT_TRUE(QuestDescriptionFormat::IsValid(table->Get(MoneyRewardExecutor::kDescriptionKey, "")));
  }
}

TEST(DailyContentTest, EveryRewardPaysCoinsAndHasAPicture) {
  engine::test::TestEngine engine;
  const auto& rewards = RewardsManager::RewardConfigCatalog().Configs;
  ASSERT_GE(rewards.size(), 3u);
  for (const Reward& reward : rewards) {
    // The type name selects the code that pays; a name without such code would leave the reward
    // unclaimable.
    EXPECT_EQ(reward.RewardType, MoneyRewardExecutor::kTypeName);
    MoneyParamSE params;
    // The parameters are JSON kept as text inside the row, so a typing error there appears only
    // when they are parsed.
    EXPECT_TRUE(framework::JsonData::TryGetCustomParam(reward.RewardParams, params));
    EXPECT_GT(params.amount, 0) << reward.ID;
    EXPECT_NE(reward.GetSprite(), nullptr) << reward.ImagePath;
  }
  // Checked last so that errors logged while loading the pictures count too.
  EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace quests
