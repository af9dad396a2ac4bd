/*
 * Builds addresses from a prefix, optional folders, a lower-case language name and a postfix. The
 * shorter Path overloads fill in the platform, version and streaming folder and end in the longest
 * one, where GetRoot decides between a remote and a local layout. PathResource follows the same
 * idea for resources, but shortens the root instead of dropping it. Roots are joined without
 * adding a separator, so a prefix has to bring its own closing slash.
 */
#include "content/bundles/PathInfo.h"

#include <algorithm>
#include <cctype>

#include "content/localization/Languages.h"
#include "engine/core/Resources.h"
#include "framework/settings/WYNSettings.h"
#include "platform/content/AssetBundleCache.h"

namespace content {
namespace {

// "main" is looked up in the settings at each call, so a changed storage path takes effect without
// touching the PathInfo.
std::string RootText(const PathInfo& path) {
  if (path.prefix == PathInfo::main_project_folder)
    return framework::WYNSettings::Settings().global_bundle_storage_path;
  return path.prefix;
}

bool StoredLocally(PathInfo::Language language, bool allow_local_lang) {
  return allow_local_lang && Languages::IndexOfLocalStorage(language) >= 0;
}

}  // namespace

std::string PathInfo::GetRoot(Language language, bool allow_local_lang) const {
  if (StoredLocally(language, allow_local_lang)) return {};
  return RootText(*this);
}

std::string PathInfo::GetRootForResource(Language language, bool allow_local_lang, bool force_local) const {
  std::string root = RootText(*this);
  if (!force_local && !StoredLocally(language, allow_local_lang)) return root;
  // Finds the last two slashes and keeps what follows the first of them. This counts on a closing
  // slash: "a/b/" gives "b/", but "a/b/c" gives "b/c". A root with fewer than two slashes, such as
  // "Texts/", is returned whole.
  std::size_t last = root.rfind('/');
  // With `last` at 0, `last - 1` would wrap round to the largest value and search the whole text.
  if (last == std::string::npos || last == 0) return root;
  std::size_t before = root.rfind('/', last - 1);
  if (before == std::string::npos) return root;
  return root.substr(before + 1);
}

// None gives an empty text, so addresses of bundles without a language are just folders and
// postfix.
std::string LowerLanguageName(Languages::Language language) {
  if (language == Languages::Language::None) return {};
  std::string name = Languages::NameOf(language);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::string PathInfo::PathResource(Language language, bool allow_local_lang, bool force_local) const {
  return GetRootForResource(language, allow_local_lang, force_local) + LowerLanguageName(language) + postfix;
}

std::string PathInfo::Path(Language language) const {
  return Path(language, GetPlatformFolderName(), framework::WYNSettings::Settings().global_assets_version_folder(),
              true);
}

std::string PathInfo::Path(Language language, const std::string& platform, const std::string& version,
                           bool allow_editor_redirect) const {
  return Path(language, StreamingAssetsPath(), platform, version, allow_editor_redirect, true);
}

std::string PathInfo::Path(Language language, const std::string& local_root, const std::string& platform,
                           const std::string& version, bool /*allow_editor_redirect: no editor in the player*/,
                           bool allow_local_lang) const {
  std::string out;
  // An empty root selects the local layout, where `version` is ignored: root "streaming", platform
  // "AndroidBundles" and version "12" give "streaming/AndroidBundles/english.locale". Empty folder
  // names are left out together with their slash.
  const std::string root = GetRoot(language, allow_local_lang);
  if (!root.empty()) {
    out = root;
    if (!platform.empty()) out += platform + "/";
    if (!version.empty()) out += version + "/";
  } else {
    if (!local_root.empty()) out += local_root + "/";
    if (!platform.empty()) out += platform + "/";
  }
  return out + LowerLanguageName(language) + postfix;
}

bool PathInfo::IsHttps(Language language, bool allow_local_lang) const {
  // Searching backwards from position 0 can match only at the start, so this is a case-sensitive
  // prefix test.
  return GetRoot(language, allow_local_lang).rfind("https://", 0) == 0;
}

bool PathInfo::IsLocal(Language language, bool allow_local_lang) const { return !IsHttps(language, allow_local_lang); }

std::string PathInfo::ToString() const { return Path(Languages::Language::None, "", "", "", false, true); }

std::string PathInfo::GetPlatformFolderName() { return GetPlatformFolderName(engine::Application::Platform()); }

std::string PathInfo::GetPlatformFolderName(engine::RuntimePlatform platform) {
  std::string name;
  // There is no default case: a value outside these four leaves `name` empty and gives just
  // "Bundles".
  switch (platform) {
    case engine::RuntimePlatform::Android: name = android_unified; break;
    case engine::RuntimePlatform::IPhonePlayer: name = ios_unified; break;
    case engine::RuntimePlatform::WindowsPlayer: name = windows_standalone_unified; break;
    case engine::RuntimePlatform::LinuxPlayer: name = "LinuxPlayer"; break;
  }
  return name + std::string(postfix_bundles);
}

std::string PathInfo::StreamingAssetsPath() { return (engine::Resources::GeneratedAssetsPath() / "StreamingAssets").string(); }

void PathInfo::ClearOtherCachedVersions(const std::string& bundle_address, const platform::Hash128& version) {
  platform::AssetBundleCache::ClearOtherCachedVersions(bundle_address, version);
}

}  // namespace content
