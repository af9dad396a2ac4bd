/*
 * Answers at once, with no handle to await, by comparing the catalogue's remaining byte count with
 * zero.
 */
#include "content/remote/RemoteContentUtils.h"

#include "platform/content/RemoteContentCatalog.h"

namespace content {

bool RemoteContentUtils::IsResourceDownloaded(const std::string& key) {
  return platform::RemoteContentCatalog::Instance().GetDownloadSize({key}) == 0;
}

}  // namespace content
