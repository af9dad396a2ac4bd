#include "content/localization/LocalizationManager.h"

namespace content {

std::string LocalizationManager::GetString(const std::string& key, const std::string& defValue) {
  (void)key;
  return defValue;
}

std::string LocalizationManager::GetString(const std::string& key) { return GetString(key, kMissing); }

}  // namespace content
