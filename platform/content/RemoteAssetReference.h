#pragma once
// RemoteAssetReference: the content catalogue's reference to one asset, by address.

#include <memory>
#include <string>

#include "platform/content/ContentCatalog.h"

namespace platform {

class RemoteAssetReference {
 public:
  RemoteAssetReference() = default;
  explicit RemoteAssetReference(std::string address) : address_(std::move(address)) {}

  const std::string& Address() const { return address_; }
  // Loads the asset as an object template through the catalogue in use.
  std::shared_ptr<ContentOperation> LoadAssetAsync() {
    operation_ = ContentCatalog::Current().LoadAssetAsync(address_);
    return operation_;
  }
  void ReleaseAsset() {
    if (!operation_) return;
    ContentCatalog::Current().ReleaseAsset(address_);
    operation_ = nullptr;
  }
  bool IsLoaded() const { return operation_ && operation_->Status() == ContentOperationStatus::Succeeded; }

 private:
  std::string address_;
  std::shared_ptr<ContentOperation> operation_;
};

}  // namespace platform
