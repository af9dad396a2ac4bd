#pragma once
// SceneRemoteResources: a data asset listing the remote assets of one scene, in lists.

#include <string>
#include <vector>

#include "content/scenes/AssetReferenceList.h"

namespace content {

class SceneRemoteResources {
 public:
  const std::string& sceneName() const { return m_sceneName; }
  int length() const { return static_cast<int>(m_assets.size()); }
  int totalResourceCount() const {
    int total = 0;
    for (const auto& list : m_assets) total += list.length();
    return total;
  }
  const AssetReferenceList& Get(int index) const { return m_assets.at(static_cast<std::size_t>(index)); }

  std::string m_sceneName;
  std::vector<AssetReferenceList> m_assets;
};

}  // namespace content
