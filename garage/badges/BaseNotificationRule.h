#pragma once
// BaseNotificationRule: a rule shared by every badge that lists it (an asset held by
// shared pointer). A badge shows while any of its rules is not completed. The badges
// register with the rule, which listens to their clicks. The base rule is never
// completed and ignores clicks.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace garage {

class BadgeNotify;

class BaseNotificationRule : public std::enable_shared_from_this<BaseNotificationRule> {
 public:
  virtual ~BaseNotificationRule() = default;

  virtual void AddBadgeForTargetRule(BadgeNotify* badge);
  virtual void RemoveBadgeForTargetRule(BadgeNotify* badge);
  virtual bool CheckRuleCompleted() { return false; }
  // Every registered badge updates its state.
  virtual void UpdateBadges();
  virtual void OnBadgeClicked() {}

  int BadgeCount() const { return static_cast<int>(_badgeNotifies.size()); }

 protected:
  struct Registration {
    engine::Ref<BadgeNotify> badge;
    engine::Action<> onClicked;
  };
  std::vector<Registration> _badgeNotifies;
};

}  // namespace garage
