#pragma once
// QuestsEntryPoint: quests outside the daily ones. When it starts it makes a factory
// (with its own trackers), reads the catalogue "quest_configs_catalog" and tracks one
// quest per row, each mirrored by a QuestComponent on the entry point's object.

#include <memory>

#include "engine/core/Behaviour.h"

namespace quests {

class QuestsFactory;

class QuestsEntryPoint : public engine::Behaviour {
 public:
  void Start() override;

 private:
  std::shared_ptr<QuestsFactory> m_factory;
};

}  // namespace quests
