/*
 * Fetches the server's main manifest with the ordinary bundle loader, whose Break is overridden to
 * read the manifest out of the bundle and pass it to a separate list of receivers.
 */
#include "content/bundles/LoadManifestBundle.h"

#include "content/bundles/BundlesManager.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/settings/WYNSettings.h"

namespace content {

std::string LoadManifestBundle::GetMainManifestURL() {
  // Only the prefix of bundle 0 is used, and the default path stands in when no bundles are set.
  PathInfo root = BundlesManager::CountBundles() > 0 ? BundlesManager::GetBundle(0)->path : PathInfo(".locale", false);
  PathInfo manifest(root.prefix, PathInfo::GetPlatformFolderName());
  return manifest.Path(Languages::Language::None, PathInfo::StreamingAssetsPath(), PathInfo::GetPlatformFolderName(),
                       framework::WYNSettings::Settings().global_assets_version_folder(), true, true);
}

LoadManifestBundle& LoadManifestBundle::OnComplete(ManifestReceiver callback) {
  if (callback) OnManifestDone.push_back(std::move(callback));
  return *this;
}

// The empty receiver keeps the base class from logging that nobody takes the bundle.
void LoadManifestBundle::Break(Bundle bundle) {
  // The manifest's own receivers come first; the bundle is let go on the next frame.
  OnLoadDone.push_back([](Bundle) {});
  LoadAssetBundle::Break(bundle);
  std::optional<platform::AssetBundleManifest> manifest;
  if (bundle) manifest = bundle->LoadManifest();
  auto receivers = std::move(OnManifestDone);
  OnManifestDone.clear();
  // The pointer refers to a local object, so a receiver must copy what it wants to keep after the
  // call.
  for (auto& receiver : receivers) receiver(manifest ? &*manifest : nullptr);
  if (bundle) framework::NextFrameCall::Add([bundle] { bundle->Unload(false); });
}

}  // namespace content
