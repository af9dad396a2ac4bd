#pragma once
// LoadManifestBundle: the loader of the bundle server's main manifest: a bundle named
// after the platform folder (AndroidBundles) in that folder, whose asset
// "AssetBundleManifest" lists every bundle with its version hash, size and SHA-256.
// Its receivers get the manifest, or none when it did not arrive or is malformed.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/LoadAssetBundle.h"

namespace content {

class LoadManifestBundle : public LoadAssetBundle {
 public:
  using ManifestReceiver = std::function<void(const platform::AssetBundleManifest*)>;

  LoadManifestBundle() : LoadManifestBundle(GetMainManifestURL()) {}
  explicit LoadManifestBundle(std::string url) : LoadAssetBundle(std::move(url)) {}

  // The address of bundle 0's root for no language, with the platform folder's name
  // as its file part.
  static std::string GetMainManifestURL();
  LoadManifestBundle& OnComplete(ManifestReceiver callback);

  std::vector<ManifestReceiver> OnManifestDone;

 protected:
  void Break(Bundle bundle) override;
};

}  // namespace content
