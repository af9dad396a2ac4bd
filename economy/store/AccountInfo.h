#pragma once
// AccountInfo: finds the first application listed on a developer account's store page:
// its identifier on Android (the account id is the "store/apps/dev..." path of a store
// page), its numeric id on iOS. The answer is checked like any store data: an
// identifier of [A-Za-z0-9._] or digits, else absent.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace platform {
class WebRequest;
}

namespace economy {

class AccountInfo {
 public:
  using Result = std::function<void(std::optional<std::string>)>;

  AccountInfo(engine::RuntimePlatform platform, Result result) : platform(platform), result(std::move(result)) {}

  // The GET of the account's page; null (the result called with absent) for an
  // account id that is not a store path.
  std::shared_ptr<platform::WebRequest> LoadMostImportantApp(const std::string& accountId);

  // The first application of a page's text (the windows of the Android and iOS pages).
  static std::optional<std::string> FindFirstApp(const std::string& page, engine::RuntimePlatform platform);

  engine::RuntimePlatform platform;
  Result result;
};

}  // namespace economy
