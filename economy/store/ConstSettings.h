#pragma once
// ConstSettings: the application's store-facing constants and version forms.

#include <cstdint>
#include <string>
#include <string_view>

namespace economy {

class ConstSettings {
 public:
  // The decimal digits of a version text joined and read as one number ("3.1.6" -> 316,
  // "1.0.10" -> 1010); 1 when there are no digits or they exceed 32 bits. Server folders
  // are named by this number, so its form must not change.
  static std::uint32_t GetVersionNumber(std::string_view version);
  // The same for the running application's version.
  static std::uint32_t GetVersionNumber();
  // The app's own store page, tagged as a visit from the app itself. On Android the
  // market link of the application's identifier; elsewhere empty until the store
  // pages of other platforms are known.
  static std::string GetApplicationMarketURL();
};

}  // namespace economy
