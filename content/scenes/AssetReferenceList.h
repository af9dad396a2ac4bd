#pragma once
// AssetReferenceList: a data asset listing remote assets.

#include <vector>

#include "platform/content/RemoteAssetReference.h"

namespace content {

class AssetReferenceList {
 public:
  int length() const { return static_cast<int>(m_references.size()); }
  // A new list, copied on every read.
  std::vector<platform::RemoteAssetReference> references() const { return m_references; }
  const platform::RemoteAssetReference& Get(int index) const { return m_references.at(static_cast<std::size_t>(index)); }

  std::vector<platform::RemoteAssetReference> m_references;
};

}  // namespace content
