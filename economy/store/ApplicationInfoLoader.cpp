/*
 * Downloads an application's store data and turns it into an ApplicationInfo: the Android page by
 * searching its HTML for known markers, the iOS answer by reading JSON. LoadAppInfo starts the
 * request, OnAppPageLoaded picks the parser by platform and then passes the result, or null, to
 * the waiting callbacks. The link builders only compose text and start nothing. Both parsers
 * return sanitized records, and an Android record starts from `info`, so what the caller put there
 * survives unless the page supplies a value.
 */
#include "economy/store/ApplicationInfoLoader.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "framework/utils/Utils.h"
#include "platform/PlatformSettings.h"
#include "platform/web/WebRequest.h"

namespace economy {
namespace {

using Language = content::Languages::Language;

// The text between the end of `marker` (searched from p) and the next `end`; moves p
// past it when found.
std::optional<std::string> After(const std::string& page, std::size_t& p, std::string_view marker, std::string_view end) {
  // When either text is missing, p stays where it was, so the caller can look for the next field
  // from the same place.
  const std::size_t hit = page.find(marker, p);
  if (hit == std::string::npos) return std::nullopt;
  const std::size_t start = hit + marker.size();
  const std::size_t stop = page.find(end, start);
  if (stop == std::string::npos) return std::nullopt;
  p = stop;
  return page.substr(start, stop - start);
}

// Writes in debug builds only and swallows file errors, so a failed dump does not change the
// outcome of the parse.
void DumpPage(const std::string& page) {
  if (!engine::Application::IsDebugBuild()) return;
  try {
    std::filesystem::create_directories(engine::Application::TemporaryCachePath());
    std::ofstream out(engine::Application::TemporaryCachePath() / ApplicationInfoLoader::DumpFile,
                      std::ios::binary | std::ios::trunc);
    out.write(page.data(), static_cast<std::streamsize>(std::min(page.size(), ApplicationInfoLoader::kMaxDumpBytes)));
  } catch (...) {
  }
}

}  // namespace

// Encodes byte by byte, so a character of several UTF-8 bytes gives several groups: a space (0x20)
// becomes "%20", and the bytes C3 A9 become "%C3%A9". The name is written as it is and must need
// no encoding.
std::string ApplicationInfoLoader::QueryPart(const char* name, const std::string& value) {
  std::string out = std::string(name) + "=";
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string ApplicationInfoLoader::GetAndroidAppInfoURL(const std::string& identifier, Language language) {
  return platform::PlatformSettings::Get().store.androidStoreUrl + "/store/apps/details?" + QueryPart("id", identifier) +
         "&" + QueryPart("hl", GetLanguageISO2(language, engine::RuntimePlatform::Android));
}

std::string ApplicationInfoLoader::GetiOSAppInfoURL(const std::string& identifier, Language language) {
  return platform::PlatformSettings::Get().store.iosLookupUrl + "/" +
         GetLanguageISO2(language, engine::RuntimePlatform::IPhonePlayer) + "/lookup?" + QueryPart("bundleId", identifier);
}

std::string ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(const std::string& id, Language language) {
  return platform::PlatformSettings::Get().store.iosLookupUrl + "/" +
         GetLanguageISO2(language, engine::RuntimePlatform::IPhonePlayer) + "/lookup?" + QueryPart("id", id);
}

// Android takes a language code and iOS the country of a store, which is why the columns differ:
// Japanese is "ja" and "jp". A language without a row, English among them, gets "en" or "us".
std::string ApplicationInfoLoader::GetLanguageISO2(Language language, engine::RuntimePlatform platform) {
  struct Code {
    Language language;
    const char* android;
    const char* ios;
  };
  static const Code codes[] = {
      {Language::Arabic, "ar", "bh"},     {Language::Chinese, "zh", "hk"},   {Language::Czech, "cs", "cz"},
      {Language::Danish, "da", "dk"},     {Language::Dutch, "nl", "nl"},     {Language::Finnish, "fi", "fi"},
      {Language::French, "fr", "fr"},     {Language::German, "de", "de"},    {Language::Greek, "el", "gr"},
      {Language::Italian, "it", "it"},    {Language::Japanese, "ja", "jp"},  {Language::Korean, "ko", "kr"},
      {Language::Norwegian, "no", "no"},  {Language::Polish, "pl", "pl"},    {Language::Portuguese, "pt", "pt"},
      {Language::Romanian, "ro", "ro"},   {Language::Russian, "ru", "ru"},   {Language::Spanish, "es", "es"},
      {Language::Swedish, "sv", "se"},    {Language::Thai, "th", "th"},      {Language::Turkish, "tr", "tr"},
  };
  const bool ios = platform == engine::RuntimePlatform::IPhonePlayer;
  for (const Code& code : codes) {
    if (code.language == language) return ios ? code.ios : code.android;
  }
  return ios ? "us" : "en";
}

std::shared_ptr<platform::WebRequest> ApplicationInfoLoader::LoadAppInfo(const std::string& link) {
  operation = platform::WebRequest::Get(link);
  operation->SetRequestHeader("User-Agent", UserAgent)
      .SetMaxBytes(kMaxPageBytes)
      .SetTimeout(platform::PlatformSettings::Get().store.timeoutSeconds);
  // The handler holds a shared pointer to the loader, which keeps it alive until the answer is
  // handled. shared_from_this requires that the loader is already owned by a shared_ptr.
  operation->Send([self = shared_from_this()](platform::WebRequest& request) { self->OnAppPageLoaded(request); });
  return operation;
}

void ApplicationInfoLoader::OnAppPageLoaded(platform::WebRequest& request) {
  std::optional<ApplicationInfo> result;
  if (request.Result() != platform::WebResult::Success) {
    engine::Debug::LogWarning("Load Application Page error:" + request.Error());
  } else if (request.Text().empty()) {
    engine::Debug::LogError("Application info loaded empty data");
  } else if (platform == engine::RuntimePlatform::Android) {
    result = ParseAndroidPage(request.Text(), info);
  } else {
    result = ParseiOSLookup(request.Text());
  }
  // The list is taken over and the request released before any callback runs, so a callback may
  // register another one or start a new load without disturbing this loop.
  auto callbacks = std::move(onLoaded);
  onLoaded.clear();
  operation.reset();
  for (auto& callback : callbacks) {
    try {
      // The pointer refers to a local record and is valid during the call only; a callback that
      // keeps the record must copy it, as the one in UpdateCurrent does.
      callback(result ? &*result : nullptr);
    } catch (...) {
      // An exception ends only its own callback. The later ones still run, among them the one that
      // clears UpdateCurrent's loader.
      framework::Utils::LogException(std::current_exception(), "Application info callback");
    }
  }
}

// Reads the fields in the order they stand in the page: p moves forward with each one found, and
// the next search starts there. A field that is not found keeps the value of `base` and leaves p
// alone. Only the icon is required; without it the page counts as unreadable and the result is
// absent.
std::optional<ApplicationInfo> ApplicationInfoLoader::ParseAndroidPage(const std::string& body, ApplicationInfo base) {
  // kSearchFrom must not exceed kLongPage, since substr throws when the start lies beyond the
  // text.
  const std::string page = body.size() > kLongPage ? body.substr(kSearchFrom) : body;
  ApplicationInfo record = std::move(base);
  std::size_t p = 0;

  // The icon: the first image link of the 240-pixel size.
  bool found = false;
  for (std::size_t search = 0;;) {
    std::size_t at = search;
    auto link = After(page, at, "<img src=\"", "\"");
    if (!link) break;
    // The next pass goes on behind this image, so links of other sizes are skipped one by one
    // until the page has no more.
    search = at;
    if (link->find("=w240") != std::string::npos) {
      record.artworkUrl100 = *link;
      p = at;
      found = true;
      break;
    }
  }
  if (!found) {
    engine::Debug::LogWarning("Parse wrong Applciation page");
    DumpPage(page);
    return std::nullopt;
  }
  // The name: the text after the tag that follows its marker.
  if (const std::size_t hit = page.find("itemprop=\"name\">", p); hit != std::string::npos) {
    // 16 is the length of the marker. The search from there finds the end of the tag that follows
    // it, so the name is the text between that tag and the next one.
    const std::size_t open = page.find('>', hit + 16);
    const std::size_t close = open == std::string::npos ? open : page.find('<', open + 1);
    if (close != std::string::npos) {
      record.trackName = framework::Utils::UnencodeHtml(page.substr(open + 1, close - open - 1));
      p = close;
    }
  }
  // The marker swallows the start of the path, so it is put back without the leading slash:
  // "eloper?id=5" becomes "store/apps/developer?id=5", the form AccountInfo expects.
  if (auto account = After(page, p, "href=\"/store/apps/dev", "\"")) record.artistId = "store/apps/dev" + *account;
  if (const std::size_t hit = page.find("data-screenshot-item-index=", p); hit != std::string::npos) {
    const std::size_t start = page.find("srcset=\"", hit);
    if (start != std::string::npos) {
      // A srcset lists several links, each followed by a space and its size. The first one ends at
      // that space, or at the quote when it stands alone; 8 is the length of the opening text.
      const std::size_t stop = page.find_first_of(" \"", start + 8);
      if (stop != std::string::npos) {
        record.SetImageURL(page.substr(start + 8, stop - start - 8));
        p = stop;
      }
    }
  }
  if (const std::size_t hit = page.find("<meta itemprop=\"description\" ", p); hit != std::string::npos) {
    std::size_t at = hit;
    if (auto text = After(page, at, "content=\"", "\">")) {
      record.description = *text;
      p = at;
    }
  }
  if (const std::size_t hit = page.find(">Current Version<", p); hit != std::string::npos) {
    const std::size_t dot = page.find('.', hit + 17);
    if (dot != std::string::npos && dot > 0) {
      const std::size_t stop = page.find('<', dot);
      if (stop != std::string::npos) {
        record.version = page.substr(dot - 1, stop - dot + 1);
        p = stop;
      }
    }
  }
  // Comes last because the fields above are raw pieces of the page. An icon link refused here is
  // emptied, and the record is still returned.
  record.Sanitize();
  return record;
}

std::optional<ApplicationInfo> ApplicationInfoLoader::ParseiOSLookup(const std::string& body) {
  std::string why;
  auto doc = engine::JsonReader::Parse(body, &why);
  // The order matters: contains comes before the index because indexing a non-const object with a
  // missing key would insert a null.
  if (!doc || !doc->is_object() || !doc->contains("results") || !(*doc)["results"].is_array()) {
    engine::Debug::LogError("AppiOSLookup is not a lookup answer " + why);
    return std::nullopt;
  }
  const auto& results = (*doc)["results"];
  // front() on an empty array is undefined, so an answer without results has to leave here.
  if (results.empty()) {
    engine::Debug::LogError("AppiOSLookup is empty");
    return std::nullopt;
  }
  return ApplicationInfo::FromJson(results.front());
}

}  // namespace economy
