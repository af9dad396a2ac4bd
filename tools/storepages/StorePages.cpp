/*
 * Builds store answers as strings: the web pages by joining markup, the lookup through
 * nlohmann::json. Page values go in exactly as given. Both pages take their filler from Padding,
 * whose exact length is what lets them control size and position.
 */
#include "tools/storepages/StorePages.h"

#include <nlohmann/json.hpp>

namespace tools {

// Whole chunks go in while they fit and spaces fill the rest, so the length is exact: 130 bytes
// are two 60-byte chunks and ten spaces.
std::string StorePages::Padding(std::size_t bytes) {
  static const std::string chunk = "<div class=\"pad\"><span>filler text of the page</span></div>\n";
  std::string out;
  out.reserve(bytes);
  while (out.size() + chunk.size() <= bytes) out += chunk;
  out.append(bytes - out.size(), ' ');
  return out;
}

std::string StorePages::AndroidPage(const StorePageContent& c, std::size_t totalBytes) {
  std::string content;
  // A parser that simply took the first image would get this one instead of the icon.
  content += "<img src=\"https://example.invalid/banner=w100\" alt=\"\">";
  content += "<img src=\"" + c.iconUrl + "\" alt=\"icon\">";
  content += "<h1 itemprop=\"name\"><span>" + c.name + "</span></h1>";
  content += "<a href=\"/store/apps/dev" + c.developerPath + "\">Developer</a>";
  content += "<div data-screenshot-item-index=\"0\"><img srcset=\"" + c.screenshotUrl + " 2x\"></div>";
  content += "<meta itemprop=\"description\" content=\"" + c.description + "\">";
  content += "<div>Current Version</div><span>" + c.version + "</span>";
  const std::string head = "<!doctype html><html><head><title>store</title></head><body>";
  const std::string tail = "</body></html>";
  std::string page = head;
  const std::size_t used = head.size() + content.size() + tail.size();
  // The check keeps the unsigned subtraction from wrapping; content larger than totalBytes is sent
  // whole, without padding.
  if (totalBytes > used) page += Padding(totalBytes - used);
  return page + content + tail;
}

std::string StorePages::IosLookup(const StorePageContent& c, const std::string& bundleId, long long trackId) {
  nlohmann::json results = nlohmann::json::array();
  if (!c.name.empty()) {
    // Each inner pair starts with a string key, so the list becomes one JSON object.
    results.push_back({{"artworkUrl100", c.iconUrl},
                       {"ipadScreenshotUrls", {c.screenshotUrl}},
                       {"trackName", c.name},
                       {"description", c.description},
                       {"trackId", trackId},
                       {"artistId", 1234567},
                       {"version", c.version},
                       {"bundleId", bundleId}});
  }
  return nlohmann::json{{"resultCount", results.size()}, {"results", results}}.dump();
}

std::string StorePages::AndroidDeveloperPage(const std::string& firstApp, std::size_t at, std::size_t totalBytes) {
  // Exactly `at` bytes, so the link starts at that offset. The page runs past totalBytes if the
  // link ends beyond it.
  std::string page = Padding(at);
  page += "<a href=\"/store/apps/details?id=" + firstApp + "\">first</a>";
  if (totalBytes > page.size()) page += Padding(totalBytes - page.size());
  return page;
}

}  // namespace tools
