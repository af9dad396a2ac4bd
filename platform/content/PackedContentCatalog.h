#pragma once
// PackedContentCatalog: the content catalogue the game loads scenes and assets through.
// An address the remote content catalogue lists (a map's scene, a car template) gets its
// content pack first, from the device or downloaded and checked (RemoteContentCatalog);
// then the registered scene or template of that name is loaded. Addresses it does not
// list (the menu and the other built-in scenes, the service templates) load directly.

#include "platform/content/ContentCatalog.h"

#include <functional>

namespace platform {

class PackedContentCatalog : public ContentCatalog {
 public:
  std::shared_ptr<ContentOperation> LoadSceneAsync(const std::string& address, engine::LoadSceneMode mode,
                                                   bool activateOnLoad, int priority) override;
  std::shared_ptr<ContentOperation> LoadAssetAsync(const std::string& address) override;
  void ReleaseAsset(const std::string&) override {}

 private:
  // Runs `then` once the address's pack is ready; fails `result` when it cannot be.
  static void WhenReady(const std::string& address, const std::shared_ptr<ContentOperation>& result,
                        std::function<void()> then);
  static void LoadRegisteredScene(const std::shared_ptr<ContentOperation>& result, const std::string& address,
                                  engine::LoadSceneMode mode, bool activateOnLoad, int priority);
};

}  // namespace platform
