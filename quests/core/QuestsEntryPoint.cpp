/*
 * Sets up the standing quests at start-up: each catalogue row becomes a quest from one factory, is
 * given to its component and only then starts tracking.
 */
#include "quests/core/QuestsEntryPoint.h"

#include "engine/core/GameObject.h"
#include "quests/core/QuestComponent.h"
#include "quests/core/QuestConfig.h"
#include "quests/core/QuestsFactory.h"

namespace quests {

void QuestsEntryPoint::Start() {
  // Kept as a member, so the factory outlives this call.
  m_factory = std::make_shared<QuestsFactory>();
  const QuestConfigCatalog catalog = QuestConfigCatalog::Load();
  for (const QuestConfig& config : catalog.Configs) {
    std::shared_ptr<Quest> quest = m_factory->CreateQuest(config);
    gameObject()->AddComponent<QuestComponent>()->SetQuest(quest);
    quest->StartProgressTracking();
  }
}

}  // namespace quests
