/*
 * Holds the current store record in one shared state, fills it from the cache file or the built-in
 * resource on first use, and replaces it when a refresh from the store succeeds. Records read from
 * JSON pass through FromJson, which copies the known fields and ends with Sanitize. UpdateCurrent
 * runs one refresh at a time: later callers join the loader held in the state, and a callback on
 * that loader stores the result and clears the loader.
 */
#include "economy/store/ApplicationInfo.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "economy/common/Utf16Text.h"
#include "economy/store/ApplicationInfoLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "framework/utils/Utils.h"
#include "platform/PlatformSettings.h"
#include "platform/web/WebRequest.h"

namespace economy {
namespace {

struct StoreInfoState {
  // Set once the cache and the resource have been tried or a refresh has succeeded, so a failed
  // read is not repeated on every GetCurrent.
  bool read = false;
  std::optional<ApplicationInfo> current;
  // Non-null only while a refresh is in flight; UpdateCurrent uses it to join callers to that
  // refresh.
  std::shared_ptr<ApplicationInfoLoader> loader;
};

StoreInfoState& State() { return engine::RunState<StoreInfoState>(); }

std::filesystem::path CachePath() { return engine::Application::TemporaryCachePath() / ApplicationInfo::CacheFile; }

// At most `bytes`, cut before a character that would not fit whole.
std::string CutBytes(std::string text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back until it stands on the
  // first byte of a character. With 'a' followed by a two-byte letter and a limit of 2, text[2] is
  // a continuation byte, the cut moves to 1 and only 'a' is left.
  std::size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

// Gives the host in lower case without its port, so that hosts can be compared as plain texts. An
// empty result means the link does not start with a lower-case https scheme or carries a user
// part.
std::string HostOf(const std::string& link) {
  constexpr std::string_view scheme = "https://";
  if (link.compare(0, scheme.size(), scheme) != 0) return {};
  const std::size_t start = scheme.size();
  const std::size_t end = link.find_first_of("/?#", start);
  std::string authority = link.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.find('@') != std::string::npos) return {};  // no user part
  authority = authority.substr(0, authority.find(':'));
  std::transform(authority.begin(), authority.end(), authority.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return authority;
}

// A link passes unchanged or comes back empty; it is never shortened, since a cut link would lead
// somewhere else.
std::string Link(std::string link) {
  if (link.size() > ApplicationInfo::kMaxLinkBytes || !IsAllowedStoreLink(link)) return {};
  for (unsigned char c : link) {
    // Spaces, control characters and bytes outside ASCII are refused, so such characters must
    // arrive percent-encoded.
    if (c <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c >= 0x7F) return {};
  }
  return link;
}

// Letters, digits and the few signs of store ids and account paths.
std::string Identifier(const std::string& text, std::string_view extra) {
  if (text.size() > ApplicationInfo::kMaxIdBytes) return {};
  for (char c : text) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' ||
                    extra.find(c) != std::string_view::npos;
    if (!ok) return {};
  }
  return text;
}

// Reads a field that may be a text or a whole number: 12345 becomes "12345". A missing key or a
// value of another kind, such as null or a fraction, gives an empty text.
std::string TextOf(const nlohmann::json& object, const char* key) {
  if (!object.contains(key)) return {};
  const auto& value = object.at(key);
  if (value.is_string()) return value.get<std::string>();
  std::int64_t number = 0;
  if (value.is_number_integer() && engine::JsonReader::ToNumber(value, number)) return std::to_string(number);
  return {};
}

}  // namespace

// Works in three passes: drop the tags, decode the entities, clean the control characters. Tags go
// first, and the entities for angle brackets are removed instead of decoded, so decoding cannot
// bring a tag into the text. An opening bracket that is never closed drops everything after it.
std::string StripMarkup(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  bool inTag = false;
  for (char c : text) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>' && inTag) {
      inTag = false;
    } else if (!inTag) {
      plain += c;
    }
  }
  // The ampersand entity stands last, so an ampersand it yields is not taken for the start of
  // another entity. Text that was encoded twice is therefore decoded by one level only.
  static const std::pair<std::string_view, std::string_view> entities[] = {
      {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&lt;", ""}, {"&gt;", ""}, {"&nbsp;", " "}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (auto at = plain.find(entity); at != std::string::npos; at = plain.find(entity, at + character.size())) {
      plain.replace(at, entity.size(), character);
    }
  }
  std::string clean;
  for (char c : plain) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      // A line break or tab becomes a space so that the words around it stay apart; other control
      // characters vanish, so a carriage return with a line feed leaves one space.
      if (c == '\n' || c == '\t') clean += ' ';
      continue;
    }
    clean += c;
  }
  return Utf16Text::Trim(clean);
}

bool IsAllowedStoreLink(const std::string& link) {
  const std::string host = HostOf(link);
  // Must come before the comparisons: a configured address that is not https also gives an empty
  // host, and two empty hosts would count as equal.
  if (host.empty()) return false;
  const auto& store = platform::PlatformSettings::Get().store;
  for (const std::string& allowed : {store.androidStoreUrl, store.iosStoreUrl, store.iosLookupUrl}) {
    if (HostOf(allowed) == host) return true;
  }
  // Picture hosts are configured as bare host names and must match whole; a subdomain needs an
  // entry of its own.
  return std::any_of(store.imageHosts.begin(), store.imageHosts.end(), [&](const std::string& h) {
    std::string lower = h;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == host;
  });
}

void ApplicationInfo::Sanitize() {
  // The byte cut comes first and bounds the work of stripping: 4 * 120 * 4 = 1920 bytes of raw
  // text. The cut to 120 units then applies to what is left without markup.
  trackName = Utf16Text::Cut(StripMarkup(CutBytes(trackName, 4 * kMaxNameUnits * 4)), kMaxNameUnits);
  description = StripMarkup(CutBytes(description, 64 * 1024));
  // A text of 97 units stays whole, while one of 101 is cut to 95 and gets three dots, 98 in all.
  if (Utf16Text::Length(description) > kMaxDescriptionUnits) {
    description = Utf16Text::Cut(description, kDescriptionCutUnits) + "...";
  }
  version = CutBytes(StripMarkup(CutBytes(version, 1024)), kMaxVersionBytes);
  // One character outside the set empties the whole version: "1.2.3-beta" stays, "Varies with
  // device" goes because of its spaces.
  if (!std::all_of(version.begin(), version.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; })) {
    version.clear();
  }
  trackId = Identifier(trackId, "");
  bundleId = Identifier(bundleId, "");
  // The extra signs admit the account path that ParseAndroidPage stores here, with its slashes and
  // query.
  artistId = Identifier(artistId, "/?=&-");
  artworkUrl100 = Link(std::move(artworkUrl100));
  if (ipadScreenshotUrls.size() > kMaxScreenshots) ipadScreenshotUrls.resize(kMaxScreenshots);
  for (auto& url : ipadScreenshotUrls) url = Link(std::move(url));
  // Runs after Link has emptied the refused entries, so imageURL does not pick a blank one while a
  // usable link follows. The cap was applied before, so entries beyond the eighth do not fill the
  // gaps.
  std::erase_if(ipadScreenshotUrls, [](const std::string& url) { return url.empty(); });
}

// Missing fields stay empty and do not fail the record; only a value that is not an object gives
// absent. ParseiOSLookup calls this directly with one entry of its answer.
std::optional<ApplicationInfo> ApplicationInfo::FromJson(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  ApplicationInfo info;
  info.artworkUrl100 = TextOf(object, "artworkUrl100");
  if (object.contains("ipadScreenshotUrls") && object.at("ipadScreenshotUrls").is_array()) {
    for (const auto& url : object.at("ipadScreenshotUrls")) {
      if (info.ipadScreenshotUrls.size() >= kMaxScreenshots) break;
      if (url.is_string()) info.ipadScreenshotUrls.push_back(url.get<std::string>());
    }
  }
  info.trackName = TextOf(object, "trackName");
  info.description = TextOf(object, "description");
  info.trackId = TextOf(object, "trackId");
  info.artistId = TextOf(object, "artistId");
  info.version = TextOf(object, "version");
  info.bundleId = TextOf(object, "bundleId");
  engine::JsonReader::ReadNumber(object, "updateDisabled", info.updateDisabled, "ApplicationInfo");
  info.Sanitize();
  return info;
}

std::optional<ApplicationInfo> ApplicationInfo::Parse(const std::string& text, const char* what) {
  std::string why;
  auto doc = engine::JsonReader::Parse(text, &why);
  if (!doc || !doc->is_object()) {
    engine::Debug::LogError(engine::Str(what, ": the store record is not a JSON object ", why));
    return std::nullopt;
  }
  return FromJson(*doc);
}

std::string ApplicationInfo::ToJson() const {
  nlohmann::ordered_json j;
  // The names must match those FromJson reads, because GetCurrent reads the cached text back
  // through it.
  j["artworkUrl100"] = artworkUrl100;
  j["ipadScreenshotUrls"] = ipadScreenshotUrls;
  j["trackName"] = trackName;
  j["description"] = description;
  j["trackId"] = trackId;
  j["artistId"] = artistId;
  j["version"] = version;
  j["bundleId"] = bundleId;
  j["updateDisabled"] = updateDisabled;
  return j.dump();
}

// The pointer leads into the shared state. A successful refresh assigns over the same record, so a
// caller that must keep the old values has to copy them.
const ApplicationInfo* ApplicationInfo::GetCurrent() {
  StoreInfoState& s = State();
  if (s.current) return &*s.current;
  if (s.read) return nullptr;
  s.read = true;
  std::ifstream in(CachePath(), std::ios::binary);
  if (in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    s.current = Parse(text, "Read AppStore Info from Cache");
  }
  // Also reached when the cache file exists but does not parse, so a damaged cache falls back to
  // the built-in record.
  if (!s.current) s.current = GetCurrentFromResources(engine::Application::Platform());
  return s.current ? &*s.current : nullptr;
}

std::optional<ApplicationInfo> ApplicationInfo::GetCurrentFromResources(engine::RuntimePlatform platform) {
  const char* resource = platform == engine::RuntimePlatform::Android        ? "AndroidAppStoreInfo"
                         : platform == engine::RuntimePlatform::IPhonePlayer ? "iOSAppStoreInfo"
                                                                             : nullptr;
  if (!resource) return std::nullopt;
  const auto text = engine::Resources::LoadText(resource, ".json");
  if (!text || text->empty()) return std::nullopt;
  return Parse(*text, "Read AppStore Info from Resources");
}

std::shared_ptr<platform::WebRequest> ApplicationInfo::UpdateCurrent(Callback callback, bool force) {
  StoreInfoState& s = State();
  // A caller that comes while a refresh is in flight skips this early answer and waits for the new
  // record with the others.
  if (!force && !s.loader && !framework::Utils::HasTimePassed(UpdateTimePrefs, RefreshDays, true)) {
    if (callback) callback(GetCurrent());
    return nullptr;
  }
  // Joins the refresh in flight even when `force` is set, so no second request is started.
  if (s.loader) {
    s.loader->AddCallback(std::move(callback));
    return s.loader->operation;
  }
  // The local pointer keeps the loader usable down to the return, even if the state's pointer is
  // cleared before then.
  auto loader = std::make_shared<ApplicationInfoLoader>(engine::Application::Platform());
  s.loader = loader;
  // ParseAndroidPage starts from this record and does not read the identifier from the page, so it
  // has to be filled in here.
  loader->info.bundleId = engine::Application::Identifier();
  loader->AddCallback(std::move(callback));
  // Last: the record becomes the current one and is cached.
  loader->AddCallback([](const ApplicationInfo* loaded) {
    StoreInfoState& state = State();
    if (loaded) {
      state.current = *loaded;
      state.read = true;
      // In the editor the record is replaced in memory only; neither the refresh time nor the
      // cache file is written.
      if (!framework::Utils::isEditor) {
        framework::Utils::SetCurrentTimeToPref(UpdateTimePrefs);
        try {
          std::filesystem::create_directories(CachePath().parent_path());
          std::ofstream out(CachePath(), std::ios::binary | std::ios::trunc);
          out << loaded->ToJson();
          // A stream that failed to open throws nothing by itself; this check turns its state into
          // an exception for the handler below.
          if (!out) throw std::runtime_error("the cache file cannot be written");
        } catch (...) {
          framework::Utils::LogException(std::current_exception(), "Save Curren Application info to cache");
        }
      }
    }
    // Reached after failed loads and failed cache writes too. A loader left here would make later
    // calls join a load that is already over, and their callbacks would not run.
    state.loader.reset();
  });
  const bool android = loader->platform == engine::RuntimePlatform::Android;
  const std::string& id = engine::Application::Identifier();
  // Both links ask for English; the Android parser depends on it, since it looks for the words
  // "Current Version" in the page.
  return loader->LoadAppInfo(android ? ApplicationInfoLoader::GetAndroidAppInfoURL(id, content::Languages::Language::English)
                                     : ApplicationInfoLoader::GetiOSAppInfoURL(id, content::Languages::Language::English));
}

}  // namespace economy
