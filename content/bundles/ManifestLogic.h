#pragma once
// ManifestLogic: what the bundle server's main manifest is used for (flags).

#include <cstdint>

namespace content {

enum class ManifestLogic : std::int32_t { Disabled = 1, CheckLanguages = 2, CheckHashVersion = 4, CheckAll = 6 };

class BundleManifestStateExtension {
 public:
  // Every bit of `valid` is set in `current`.
  static bool HasState(ManifestLogic current, ManifestLogic valid) {
    return (static_cast<std::int32_t>(current) & static_cast<std::int32_t>(valid)) == static_cast<std::int32_t>(valid);
  }
};

}  // namespace content
