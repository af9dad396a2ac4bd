/*
 * On the first wake that finds no stored key, writes it and deactivates its own object.
 */
#include "garage/menu/SocialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"

namespace garage {

void SocialManager::Awake() {
  if (engine::PlayerPrefs::HasKey(kFirstSessionKey)) return;
  engine::PlayerPrefs::SetInt(kFirstSessionKey, 1);
  gameObject()->SetActive(false);
}

}  // namespace garage
