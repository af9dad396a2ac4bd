/*
 * Reads the daily catalogue from a resource or from given text, with both ways passing the same
 * row checks, and finds rows by id.
 */
#include "quests/daily/DailyQuestConfig.h"

#include <optional>

#include "engine/core/Resources.h"
#include "quests/core/QuestConfigReader.h"

namespace quests {

namespace {

std::vector<DailyQuestConfig> Rows(const std::optional<std::string>& text, const std::string& name) {
  return QuestConfigReader::ReadRows<DailyQuestConfig>(text, name, [](const DailyQuestConfig& row) -> std::string {
    const int type = static_cast<int>(row.QuestType);
    // A range check: a type added after DriveTime would be dropped until this bound is moved.
    if (type < static_cast<int>(QuestType::None) || type > static_cast<int>(QuestType::DriveTime)) {
      return engine::Str("has the quest type ", type, ", which is none");
    }
    return QuestConfigReader::Check(row.GoalProgress, row.DescriptionTemplate);
  });
}

}  // namespace

const DailyQuestConfig* DailyQuestConfigCatalog::Find(int id) const {
  for (const auto& config : Configs) {
    // The pointer leads into Configs, so it holds only while that vector is left unchanged.
    if (config.ID == id) return &config;
  }
  return nullptr;
}

DailyQuestConfigCatalog DailyQuestConfigCatalog::Load(const std::string& resource) {
  DailyQuestConfigCatalog catalog;
  // A resource without text is passed on as an empty optional, leaving that case to the reader.
  catalog.Configs = Rows(engine::Resources::LoadText(resource, ".json"), resource);
  return catalog;
}

DailyQuestConfigCatalog DailyQuestConfigCatalog::Parse(const std::string& text, const std::string& name) {
  DailyQuestConfigCatalog catalog;
  catalog.Configs = Rows(text, name);
  return catalog;
}

}  // namespace quests
