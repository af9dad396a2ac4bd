#pragma once
// The text lookup every screen goes through. Until a language's text table is loaded
// every lookup answers its default, so screens built now show their built-in texts.

#include <string>

namespace content {

class LocalizationManager {
 public:
  static constexpr const char* kMissing = "####";

  // The text of a key in the current language; `defValue` when the key is missing
  // (or "####" when the default is empty) and before any table is loaded.
  static std::string GetString(const std::string& key, const std::string& defValue);
  static std::string GetString(const std::string& key);
};

}  // namespace content
