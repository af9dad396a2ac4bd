#pragma once
// RemoteContentUtils: whether a content key (or reference) still has bytes to fetch,
// answered from what is on the device.

#include <string>

#include "platform/content/RemoteAssetReference.h"

namespace content {

class RemoteContentUtils {
 public:
  // True when the key's content is all on the device (its download size is 0).
  static bool IsResourceDownloaded(const std::string& key);
  static bool IsResourceDownloaded(const platform::RemoteAssetReference& reference) {
    return IsResourceDownloaded(reference.Address());
  }
};

}  // namespace content
