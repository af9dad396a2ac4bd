#pragma once
// ClickerProgressTracker: a test tracker that counts screen taps (one per press of the
// primary pointer button), for trying quest progress without rides. It makes the
// persistent object "Clicker" it listens to; the quest engine's registry does not
// create it.

#include "engine/core/Ref.h"
#include "quests/core/QuestProgressTracker.h"

namespace devtools {

class Clicker;

class ClickerProgressTracker : public quests::QuestProgressTracker {
 public:
  static constexpr const char* kObjectName = "Clicker";

  ClickerProgressTracker();
  ~ClickerProgressTracker() override;

  quests::QuestProgressTrackerType QuestProgressTrackerType() const override {
    return quests::QuestProgressTrackerType::Clicker;
  }

  Clicker* clicker() const { return _clicker.Get(); }

 private:
  void OnClick();

  engine::Ref<Clicker> _clicker;
};

}  // namespace devtools
