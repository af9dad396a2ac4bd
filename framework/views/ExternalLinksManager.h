#pragma once
// ExternalLinksManager: the registry of external links; it keeps nothing, the ordered
// views decide when a link shows.

#include "framework/views/IExternalLinkView.h"

namespace framework {

class ExternalLinksManager {
 public:
  static void AddLink(IExternalLinkView*) {}
  static void DeleteLink(IExternalLinkView*) {}
};

}  // namespace framework
