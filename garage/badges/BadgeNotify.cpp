/*
 * Shows or hides its own object by asking the rules, and passes root-button clicks on to them.
 * Registration lasts from Awake to OnDestroy rather than following enabling, so a rule can still
 * reach a badge that has hidden itself and bring it back.
 */
#include "garage/badges/BadgeNotify.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "garage/badges/BaseNotificationRule.h"

namespace garage {

void BadgeNotify::Awake() {
  for (const auto& rule : badgeRules) {
    if (rule) rule->AddBadgeForTargetRule(this);
  }
  if (engine::Button* button = rootButton.Get()) {
    button->onClick += engine::Action<>::Bind(this, &BadgeNotify::OnRootClicked);
  }
  m_registered = true;
}

// Undoes Awake; the flag makes this a no-op when Awake never ran.
void BadgeNotify::OnDestroy() {
  if (!m_registered) return;
  for (const auto& rule : badgeRules) {
    if (rule) rule->RemoveBadgeForTargetRule(this);
  }
  if (engine::Button* button = rootButton.Get()) {
    button->onClick -= engine::Action<>::Bind(this, &BadgeNotify::OnRootClicked);
  }
  m_registered = false;
}

void BadgeNotify::UpdateBadgeState() {
  if (badgeRules.empty()) return;
  // Null entries are skipped, so a list holding nothing but nulls hides the badge, while an empty
  // list leaves it alone.
  const bool pending = std::any_of(badgeRules.begin(), badgeRules.end(),
                                   [](const auto& rule) { return rule && !rule->CheckRuleCompleted(); });
  // Activation leads back here through OnEnable; the comparison avoids switching an object already
  // in the right state.
  if (gameObject()->ActiveSelf() != pending) gameObject()->SetActive(pending);
}

}  // namespace garage
