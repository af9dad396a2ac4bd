/*
 * Hands the resource's JSON text to the row reader, with the resource name to label its log lines.
 */
#include "quests/core/QuestConfig.h"

#include "engine/core/Resources.h"
#include "quests/core/QuestConfigReader.h"

namespace quests {

QuestConfigCatalog QuestConfigCatalog::Load(const std::string& resource) {
  QuestConfigCatalog catalog;
  catalog.Configs = QuestConfigReader::ReadRows<QuestConfig>(engine::Resources::LoadText(resource, ".json"), resource);
  return catalog;
}

}  // namespace quests
