#pragma once
// HostInfo: one content mirror: its host (a name, or an IPv4 address for a fallback)
// and whether its requests go through the fallback servers' certificate hook.

#include <string>

namespace content {

struct HostInfo {
  HostInfo(std::string host, bool bypassCert) : Host(std::move(host)), IsBypassCert(bypassCert) {}
  std::string Host;
  bool IsBypassCert = false;
};

}  // namespace content
