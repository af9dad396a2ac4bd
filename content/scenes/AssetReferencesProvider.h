#pragma once
// AssetReferencesProvider: the loading-screen step that loads a list of remote assets
// as object templates; its progress grows by an equal part as each load completes, and
// its task fails when any load fails.

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/ILoadingOperation.h"
#include "platform/content/RemoteAssetReference.h"

namespace content {

class AssetReferencesProvider : public ILoadingOperation, public std::enable_shared_from_this<AssetReferencesProvider> {
 public:
  // Described "Loading {count} assets...".
  explicit AssetReferencesProvider(std::vector<platform::RemoteAssetReference> references);
  AssetReferencesProvider(std::vector<platform::RemoteAssetReference> references, std::string description);

  AssetReferencesProvider& SetAssetReferences(std::vector<platform::RemoteAssetReference> references);
  std::string Description() const override { return m_description; }
  float Progress() const override { return m_progress; }
  engine::Task Load() override;
  // Releases every loaded asset.
  void Unload();

 private:
  static engine::Routine Run(std::shared_ptr<AssetReferencesProvider> self);

  std::vector<platform::RemoteAssetReference> m_references;
  std::string m_description;
  float m_progress = 0.0f;
};

}  // namespace content
