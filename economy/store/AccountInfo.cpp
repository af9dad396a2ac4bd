/*
 * Builds the link of a developer account's store page, downloads the page and searches its raw
 * text for the first application. LoadMostImportantApp checks the account id before it goes into
 * the link, and FindFirstApp checks what it cut out of the page before handing it on. A refused
 * account id reports absent at once, before the method returns null.
 */
#include "economy/store/AccountInfo.h"

#include <algorithm>
#include <cctype>

#include "economy/store/ApplicationInfoLoader.h"
#include "economy/store/ConstSettings.h"
#include "engine/core/Debug.h"
#include "platform/PlatformSettings.h"
#include "platform/web/WebRequest.h"

namespace economy {
namespace {

// The text between `marker` and `end` inside [from, to) of the page.
std::optional<std::string> Between(const std::string& page, std::size_t from, std::size_t to, std::string_view marker,
                                   std::string_view end) {
  // Only the start of `marker` has to lie before `to`; the closing text may come after it.
  const std::size_t hit = page.find(marker, from);
  if (hit == std::string::npos || hit >= to) return std::nullopt;
  const std::size_t start = hit + marker.size();
  const std::size_t stop = page.find(end, start);
  if (stop == std::string::npos) return std::nullopt;
  return page.substr(start, stop - start);
}

bool IsStorePath(const std::string& accountId) {
  // rfind at position 0 tests the prefix alone. The characters allowed leave out '&', '#' and '%',
  // so an id cannot add a further parameter to the link.
  if (accountId.rfind("store/apps/dev", 0) != 0 || accountId.size() > 200) return false;
  return std::all_of(accountId.begin(), accountId.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '?' || c == '=' || c == '.' || c == '_' || c == '-';
  });
}

}  // namespace

std::optional<std::string> AccountInfo::FindFirstApp(const std::string& page, engine::RuntimePlatform platform) {
  if (platform == engine::RuntimePlatform::IPhonePlayer) {
    // Keeps the unsigned subtraction below from wrapping. The window runs from byte 15,000 to
    // 85,000 bytes before the end: a page of 120,000 bytes is searched from 15,000 to 35,000.
    if (page.size() < 15'000 + 85'000) return std::nullopt;
    const std::size_t to = page.size() - 85'000;
    const std::size_t app = page.find("/us/app/", 15'000);
    if (app == std::string::npos || app >= to) return std::nullopt;
    auto id = Between(page, app, to, "&quot;targetId&quot;:&quot;", "&quot;");
    if (!id || id->empty() || id->size() > 20 ||
        !std::all_of(id->begin(), id->end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    return id;
  }
  // The same guard with the Android window: in a page of 250,000 bytes the link must start between
  // 190,000 and 230,000.
  if (page.size() < 190'000 + 20'000) return std::nullopt;
  auto id = Between(page, 190'000, page.size() - 20'000, "<a href=\"/store/apps/details?id=", "\"");
  if (!id || !ConstSettings::IsValidAlias(*id)) return std::nullopt;
  return id;
}

std::shared_ptr<platform::WebRequest> AccountInfo::LoadMostImportantApp(const std::string& accountId) {
  const auto& store = platform::PlatformSettings::Get().store;
  std::string link;
  if (platform == engine::RuntimePlatform::IPhonePlayer) {
    if (accountId.empty() || accountId.size() > 20 ||
        !std::all_of(accountId.begin(), accountId.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      if (result) result(std::nullopt);
      return nullptr;
    }
    link = store.iosStoreUrl + "/us/developer/id" + accountId;
  } else {
    if (!IsStorePath(accountId)) {
      if (result) result(std::nullopt);
      return nullptr;
    }
    link = store.androidStoreUrl + "/" + accountId + "&hl=en";
  }
  auto request = platform::WebRequest::Get(link);
  request->SetRequestHeader("User-Agent", ApplicationInfoLoader::UserAgent)
      .SetMaxBytes(ApplicationInfoLoader::kMaxPageBytes)
      .SetTimeout(store.timeoutSeconds);
  // The platform and the result are captured by copy, so the handler does not need this
  // AccountInfo to live until the answer arrives.
  request->Send([platform = platform, result = result](platform::WebRequest& done) {
    std::optional<std::string> found;
    if (done.Result() != platform::WebResult::Success) {
      engine::Debug::LogWarning("Load Account page error:" + done.Error());
    } else {
      found = FindFirstApp(done.Text(), platform);
    }
    if (result) result(found);
  });
  return request;
}

}  // namespace economy
