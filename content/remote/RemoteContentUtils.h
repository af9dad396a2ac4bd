#pragma once
// RemoteContentUtils: whether a content key (or reference) still has bytes to fetch,
// answered from what is on the device.

#include <string>

namespace content {

class RemoteContentUtils {
 public:
  // True when the key's content is all on the device (its download size is 0).
  static bool IsResourceDownloaded(const std::string& key);
};

}  // namespace content
