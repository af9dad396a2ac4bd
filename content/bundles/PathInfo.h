#pragma once
// PathInfo: where a downloadable resource lies, a root (prefix) and a file part
// (postfix) appended after the language. The prefix "main" stands for the project's
// shared bundle storage; an empty prefix means a resource inside the application.

#include <cstdint>
#include <string>
#include <string_view>

#include "content/localization/Languages.h"
#include "framework/data/JsonRecord.h"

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

JSON_RECORD(PathInfo, prefix, postfix)

}  // namespace content
