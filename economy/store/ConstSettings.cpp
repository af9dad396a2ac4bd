#include "economy/store/ConstSettings.h"

#include <charconv>
#include <string>

#include "engine/core/Application.h"

namespace economy {

std::uint32_t ConstSettings::GetVersionNumber(std::string_view version) {
  std::string digits;
  for (char c : version) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::uint32_t number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 1;
  return number;
}

std::uint32_t ConstSettings::GetVersionNumber() { return GetVersionNumber(engine::Application::Version()); }

std::string ConstSettings::GetApplicationMarketURL() {
  if (engine::Application::Platform() != engine::RuntimePlatform::Android) return {};
  return "market://details?id=" + engine::Application::Identifier() +
         "&referrer=utm_source%3DOpenSelf%26utm_medium%3Dwyn_referral";
}

}  // namespace economy
