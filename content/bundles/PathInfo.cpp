#include "content/bundles/PathInfo.h"

#include <algorithm>
#include <cctype>

#include "content/localization/Languages.h"
#include "framework/settings/WYNSettings.h"

namespace content {
namespace {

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
  std::size_t last = root.rfind('/');
  if (last == std::string::npos || last == 0) return root;
  std::size_t before = root.rfind('/', last - 1);
  if (before == std::string::npos) return root;
  return root.substr(before + 1);
}

std::string PathInfo::PathResource(Language language, bool allow_local_lang, bool force_local) const {
  std::string path = GetRootForResource(language, allow_local_lang, force_local);
  if (language != Languages::Language::None) {
    std::string name = Languages::NameOf(language);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    path += name;
  }
  return path + postfix;
}

}  // namespace content
