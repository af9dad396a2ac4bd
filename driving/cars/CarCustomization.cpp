/*
 * Reads a car's customisation table by index or by skin id, copying the match into the caller's
 * object and resetting that object on a miss. Look-ups by id compare stored hashes, so UpdateHash
 * must run after the ids are filled in or changed.
 */
#include "driving/cars/CarCustomization.h"

#include "driving/cars/CarIds.h"

namespace driving {

void CarSkin::Awake() { m_idHash = StringToId(m_id); }

void CarCustomizationConfig::UpdateHash() {
  m_idHash = StringToId(m_id);
  for (auto& skin : m_skins) skin.Awake();
}

bool CarCustomizationConfig::GetCustomization(int index, CarCustomization& customization) const {
  if (index < 0 || index >= customizationCount()) {
    customization = {};
    return false;
  }
  customization = m_items[static_cast<std::size_t>(index)];
  return true;
}

bool CarCustomizationConfig::GetSkin(int index, CarSkin& skin) const {
  if (index < 0 || index >= skinCount()) {
    skin = {};
    return false;
  }
  skin = m_skins[static_cast<std::size_t>(index)];
  return true;
}

bool CarCustomizationConfig::GetSkin(const std::string& skinId, CarSkin& skin) const {
  int index = -1;
  return GetSkin(skinId, skin, index);
}

bool CarCustomizationConfig::GetSkin(const std::string& skinId, CarSkin& skin, int& index) const {
  index = -1;
  skin = {};
  if (skinId.empty()) return false;
  const int hash = StringToId(skinId);
  for (std::size_t i = 0; i < m_skins.size(); ++i) {
    // A skin still holding hash 0 because Awake has not run is normally passed over here, even
    // when its id string matches.
    if (m_skins[i].m_idHash == hash && m_skins[i].m_id == skinId) {
      skin = m_skins[i];
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

}  // namespace driving
