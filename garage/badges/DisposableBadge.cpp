/*
 * Hides the object on a click and stores that click, so that Start hides it again later.
 */
#include "garage/badges/DisposableBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"

namespace garage {

void DisposableBadge::Start() {
  if (!disposableBadgeKey.empty() && engine::PlayerPrefs::HasKey(disposableBadgeKey)) gameObject()->SetActive(false);
}

void DisposableBadge::OnClick() {
  // Without a key the click hides the object but leaves no record.
  if (!disposableBadgeKey.empty()) engine::PlayerPrefs::SetInt(disposableBadgeKey, 1);
  gameObject()->SetActive(false);
}

}  // namespace garage
