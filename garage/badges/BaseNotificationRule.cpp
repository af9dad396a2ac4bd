/*
 * Keeps the link between a rule and its badges in both directions: a click on a badge reaches
 * OnBadgeClicked, and UpdateBadges makes the badges ask CheckRuleCompleted again.
 */
#include "garage/badges/BaseNotificationRule.h"

#include <algorithm>

#include "garage/badges/BadgeNotify.h"

namespace garage {

void BaseNotificationRule::AddBadgeForTargetRule(BadgeNotify* badge) {
  if (!badge) return;
  for (const Registration& entry : _badgeNotifies) {
    // A badge that lists the rule twice is registered once, so one click is heard once.
    if (entry.badge.Get() == badge) return;
  }
  // The badge's event holds the rule weakly, so a subscription does not keep it alive; lock() does
  // so for the length of the call.
  std::weak_ptr<BaseNotificationRule> rule = weak_from_this();
  engine::Action<> onClicked([rule] {
    if (auto self = rule.lock()) self->OnBadgeClicked();
  });
  badge->Clicked += onClicked;
  // The action is stored because removal needs the same one again.
  _badgeNotifies.push_back({engine::Ref<BadgeNotify>(badge), onClicked});
}

// With a null badge this only prunes the entries whose badge is gone.
void BaseNotificationRule::RemoveBadgeForTargetRule(BadgeNotify* badge) {
  std::erase_if(_badgeNotifies, [badge](const Registration& entry) {
    if (entry.badge.Get() != badge) return !entry.badge;  // drops destroyed badges too
    if (badge) badge->Clicked -= entry.onClicked;
    return true;
  });
}

void BaseNotificationRule::UpdateBadges() {
  // A copy: a badge that updates may change the registrations.
  const std::vector<Registration> badges = _badgeNotifies;
  for (const Registration& entry : badges) {
    if (BadgeNotify* badge = entry.badge.Get()) badge->UpdateBadgeState();
  }
}

}  // namespace garage
