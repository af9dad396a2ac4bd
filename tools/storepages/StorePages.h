#pragma once
// StorePages: store pages made for tests and the local content host: an Android store
// web page with the markers the game's parser looks for (icon image of the 240-pixel
// size, name, developer link, screenshot, description meta tag, current version), an
// iOS lookup answer, and a developer page. Padding grows a page to a given size before
// its content, as real pages carry scripts and styles ahead of it.

#include <cstddef>
#include <string>

namespace tools {

struct StorePageContent {
  std::string iconUrl;
  std::string name;
  std::string developerPath;  // after "/store/apps/dev", e.g. "?id=42"
  std::string screenshotUrl;
  std::string description;
  std::string version;
};

class StorePages {
 public:
  // The page, at least `totalBytes` long (the content last).
  static std::string AndroidPage(const StorePageContent& content, std::size_t totalBytes = 0);
  // {"results":[...]} with one record per call, or none for an empty name.
  static std::string IosLookup(const StorePageContent& content, const std::string& bundleId, long long trackId);
  // A developer page of `totalBytes` listing `firstApp` at `at` bytes.
  static std::string AndroidDeveloperPage(const std::string& firstApp, std::size_t at, std::size_t totalBytes);
  // Filler markup of `bytes` bytes that holds none of the markers.
  static std::string Padding(std::size_t bytes);
};

}  // namespace tools
