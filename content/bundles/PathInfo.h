#pragma once
// PathInfo: where a downloadable resource lies, a root (prefix) and a file part
// (postfix) appended after the language. The prefix "main" stands for the project's
// shared bundle storage; an empty prefix means a resource inside the application.
//
// A bundle's address: the root, the platform folder and the version folder, then the
// language in lower case and the file part:
//   <root>AndroidBundles/12/english.locale
// A locally stored language (or a path with no root) lies in the application's
// streaming folder, without a version folder:
//   <streaming folder>/AndroidBundles/english.locale
// Platform folders: "AndroidBundles", "iOSBundles", "StandaloneWindowsBundles",
// "StandaloneOSXBundles", and the desktop Linux player's "LinuxPlayerBundles" (its
// platform's name followed by "Bundles"). The game runs as Android unless told otherwise.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/localization/Languages.h"
#include "engine/core/Application.h"
#include "framework/data/JsonRecord.h"
#include "platform/content/Hash128.h"

namespace content {

struct PathInfo {
  static constexpr std::string_view postfix_bundles = "Bundles";
  static constexpr std::string_view osx_standalone_unified = "StandaloneOSX";
  static constexpr std::string_view windows_standalone_unified = "StandaloneWindows";
  static constexpr std::string_view android_unified = "Android";
  static constexpr std::string_view ios_unified = "iOS";
  static constexpr std::string_view separator = "/";
  static constexpr std::string_view main_project_folder = "main";
  // The custom global assets version that means "no version folder".
  static constexpr std::uint32_t without_version_folder = 4294967295u;

  std::string prefix;
  std::string postfix;

  using Language = Languages::Language;

  PathInfo() = default;
  // The prefix is empty when unique, else "main". A real bool only: a text in its place
  // is the (prefix, postfix) form.
  template <typename B>
    requires std::same_as<B, bool>
  PathInfo(std::string postfix_, B unique) : prefix(unique ? "" : main_project_folder), postfix(std::move(postfix_)) {}
  PathInfo(std::string prefix_, std::string postfix_) : prefix(std::move(prefix_)), postfix(std::move(postfix_)) {}
  PathInfo(const char* prefix_, const char* postfix_) : prefix(prefix_), postfix(postfix_) {}

  // The address for a language: this platform's folder and the project's global
  // assets version folder.
  std::string Path(Language language) const;
  std::string Path(Language language, const std::string& platform, const std::string& version,
                   bool allow_editor_redirect) const;
  std::string Path(Language language, const std::string& local_root, const std::string& platform,
                   const std::string& version, bool allow_editor_redirect, bool allow_local_lang) const;

  bool IsUnique() const { return prefix != main_project_folder; }
  void SetUnique(bool unique) { prefix = unique ? "" : std::string(main_project_folder); }
  bool IsHttps(Language language, bool allow_local_lang) const;
  bool IsLocal(Language language, bool allow_local_lang) const;
  // The root followed by the file part.
  std::string ToString() const;

  static std::string GetPlatformFolderName();
  static std::string GetPlatformFolderName(engine::RuntimePlatform platform);
  // The application's streaming folder (made at build time beside the assets).
  static std::string StreamingAssetsPath();
  // Removes every cached version of the address's file name but the given one.
  static void ClearOtherCachedVersions(const std::string& bundle_address, const platform::Hash128& version);

  // The root of the path for a language: none (empty) for a language stored in the
  // application when local languages are allowed; the shared bundle storage for "main";
  // else the prefix itself.
  std::string GetRoot(Language language, bool allow_local_lang) const;
  // The root of a resource path: as GetRoot, but for a locally stored language (or when
  // forced) only the root's last folder ("https://host/Texts/" gives "Texts/").
  std::string GetRootForResource(Language language, bool allow_local_lang, bool force_local) const;
  // GetRootForResource, then the language's name in lower case (for a language other
  // than None), then the postfix: "LanguageText/Text" + "english".
  std::string PathResource(Language language, bool allow_local_lang, bool force_local) const;

  friend bool operator==(const PathInfo&, const PathInfo&) = default;
};

std::string LowerLanguageName(Languages::Language language);

JSON_RECORD(PathInfo, prefix, postfix)

}  // namespace content

template <>
struct std::hash<content::PathInfo> {
  std::size_t operator()(const content::PathInfo& path) const noexcept {
    const std::size_t a = std::hash<std::string>{}(path.prefix);
    return a ^ (std::hash<std::string>{}(path.postfix) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
  }
};
