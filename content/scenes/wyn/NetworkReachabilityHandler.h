#pragma once
// NetworkReachabilityHandler: the shortcuts to the connectivity gate: the Wi-Fi-only
// choice, the waiting text, and new gates.

#include <functional>
#include <memory>
#include <string>

#include "content/scenes/wyn/WaitAllowInternet.h"

namespace content::wyn {

class NetworkReachabilityHandler {
 public:
  static bool isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly(); }
  static void SetUseWiFiOnly(bool wifiOnly) { WaitAllowInternet::SetUseWiFiOnly(wifiOnly); }
  static std::string LangTextWaitNetworcConnection() { return WaitAllowInternet::LangTextWaitNetworcConnection(); }

  // A gate that waits until the network is usable and always shows its panel.
  static std::shared_ptr<WaitAllowInternet> WaitAllowLoading() { return WaitAllowLoading({}, {}); }
  static std::shared_ptr<WaitAllowInternet> WaitAllowLoading(std::function<bool()> IsStillWaitReachable,
                                                             std::function<bool()> isDisplayDialog) {
    return std::make_shared<WaitAllowInternet>(std::move(IsStillWaitReachable), std::move(isDisplayDialog));
  }
};

}  // namespace content::wyn
