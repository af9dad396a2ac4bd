/*
 * Reads and writes one balance in the preference store, holding no copy of it, so each call sees
 * what the store has now. Both directions clamp at 0: SetValue(-5) stores 0.
 */
#include "economy/currency/PreferenceCurrencyProvider.h"

#include <algorithm>

#include "economy/common/EnumText.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

namespace economy {

using engine::PlayerPrefs;

const std::string& PreferenceCurrencyProvider::Key() const {
  // Builds the key on first use, so the other methods also work before Initialize.
  if (m_keyCached.empty()) m_keyCached = EnumText(m_type);
  return m_keyCached;
}

void PreferenceCurrencyProvider::Initialize() {
  m_keyCached = EnumText(m_type);
  // The default is written only when the key is absent; a stored 0 stays 0.
  if (!PlayerPrefs::HasKey(m_keyCached)) PlayerPrefs::SetInt(m_keyCached, m_defaultValue);
  int stored = PlayerPrefs::GetInt(m_keyCached, 0);
  if (stored < 0) {
    engine::Debug::LogError(engine::Str("PreferenceCurrencyProvider: the stored ", m_keyCached, " balance ", stored,
                                        " is negative; reset to 0"));
    PlayerPrefs::SetInt(m_keyCached, 0);
  }
}

int PreferenceCurrencyProvider::GetValue() const { return std::max(0, PlayerPrefs::GetInt(Key(), m_defaultValue)); }

void PreferenceCurrencyProvider::SetValue(int value) { PlayerPrefs::SetInt(Key(), std::max(value, 0)); }

bool PreferenceCurrencyProvider::ClearValue(int& value) {
  if (!PlayerPrefs::HasKey(Key())) {
    value = 0;
    return false;
  }
  // The value has to be read before the key is deleted, as nothing else keeps it.
  value = std::max(0, PlayerPrefs::GetInt(Key(), 0));
  PlayerPrefs::DeleteKey(Key());
  return true;
}

}  // namespace economy
