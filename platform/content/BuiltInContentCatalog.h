#pragma once
// BuiltInContentCatalog: the content catalogue of what is built into the game: the
// registered scenes (maps, menu and the others) by their names, and the registered
// object templates by their resource paths.

#include "platform/content/ContentCatalog.h"

namespace platform {

class BuiltInContentCatalog : public ContentCatalog {
 public:
  std::shared_ptr<ContentOperation> LoadSceneAsync(const std::string& address, engine::LoadSceneMode mode,
                                                   bool activateOnLoad, int priority) override;
  std::shared_ptr<ContentOperation> LoadAssetAsync(const std::string& address) override;
  void ReleaseAsset(const std::string&) override {}
};

}  // namespace platform
