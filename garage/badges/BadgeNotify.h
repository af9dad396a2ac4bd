#pragma once
// BadgeNotify: the dot on a button (rootButton) that stays until the player has looked
// behind it: the badge's object is active exactly while one of its rules is not
// completed (a badge without rules keeps its state). A click of the root button raises
// Clicked, which the rules hear.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace garage {

class BaseNotificationRule;

class BadgeNotify : public engine::Behaviour {
 public:
  engine::Event<> Clicked;
  engine::Ref<engine::Button> rootButton;
  std::vector<std::shared_ptr<BaseNotificationRule>> badgeRules;

  void UpdateBadgeState();

  void Awake() override;
  void OnEnable() override { UpdateBadgeState(); }
  void OnDestroy() override;

 private:
  void OnRootClicked() { Clicked.Invoke(); }
  bool m_registered = false;
};

}  // namespace garage
