/*
 * Keeps one shared main manifest and lets one load run at a time. GetManifest answers from the
 * stored state, joins a running load, or starts a new one whose hash comes from a counter kept in
 * PlayerPrefs. When that load ends, BufferManifest stores a copy and the resulting state, so later
 * calls are answered at once until Unload or a forced refresh. The language methods keep no state
 * here: they turn the bundle names of a given manifest into languages.
 */
#include "content/bundles/MainManifest.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "content/bundles/BundlesManager.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/utils/Utils.h"

namespace content {
namespace {
// During a forced refresh `instance` still holds the old manifest while `state` is already Empty,
// so the two must be read separately. `loader` is dropped by BufferManifest when the load ends.
struct ManifestState {
  std::optional<platform::AssetBundleManifest> instance;
  MainManifest::State state = MainManifest::State::Empty;
  std::shared_ptr<LoadManifestBundle> loader;
};
ManifestState& S() { return engine::RunState<ManifestState>(); }

// std::tolower is undefined for negative values, which a plain char may hold, hence the unsigned
// char parameter.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
}  // namespace

MainManifest::State MainManifest::GetState() { return S().state; }
// Points into the shared state, so the pointer must not be kept across Unload or a load that finds
// no manifest.
const platform::AssetBundleManifest* MainManifest::instance() { return S().instance ? &*S().instance : nullptr; }

// Unloaded is neither Loaded nor NotFound, so the next GetManifest loads again, but without moving
// the counter, which needs Empty or a forced call. A running load is not stopped and will still
// store its result.
void MainManifest::Unload() {
  S().instance.reset();
  S().state = State::Unloaded;
}

// The Disabled bit wins over the others: a state of 7 (1 + 2 + 4) still turns the manifest off.
bool MainManifest::IsEnabledManifestLogic() {
  return framework::WYNSettings::AllowedAssetBundles() &&
         !BundleManifestStateExtension::HasState(BundlesSettingsData::Current().manifest_state, ManifestLogic::Disabled);
}

std::shared_ptr<LoadManifestBundle> MainManifest::GetManifest(Callback resul_call, bool force_up_version) {
  if (!resul_call) throw std::invalid_argument("resul_call");
  ManifestState& s = S();
  if (!force_up_version && (s.state == State::Loaded || s.state == State::NotFound)) {
    resul_call(instance());
    return nullptr;
  }
  // A forced call also joins the running load instead of starting a second one.
  if (s.loader && !s.loader->isDone()) {
    s.loader->OnComplete(std::move(resul_call));
    return s.loader;
  }
  if (!IsEnabledManifestLogic()) {
    s.state = State::NotFound;
    resul_call(nullptr);
    return nullptr;
  }
  const auto& settings = BundlesSettingsData::Current();
  // The remainder keeps the stored counter within 1 to 15: a stored 15 becomes 0 here and is
  // written back as 1 on a refresh.
  int counter = engine::PlayerPrefs::GetInt(cache_version_key, 0) % 15;
  const bool reachable = engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
  const bool due = settings.update_manifest_delay <= 0 ||
                   framework::Utils::HasTimePassed(last_time_key, settings.update_manifest_delay, true);
  if (reachable && (force_up_version || (s.state == State::Empty && due))) {
    counter += 1;
    engine::PlayerPrefs::SetInt(cache_version_key, counter);
    if (settings.update_manifest_delay > 0) framework::Utils::SetCurrentTimeToPref(last_time_key);
  }
  s.state = State::Empty;
  s.loader = std::make_shared<LoadManifestBundle>(LoadManifestBundle::GetMainManifestURL());
  // Registered ahead of the caller's callback, so that receivers run in order find the shared
  // state already updated.
  s.loader->OnComplete([](const platform::AssetBundleManifest* manifest) { BufferManifest(manifest); });
  s.loader->OnComplete(std::move(resul_call));
  // A moved counter changes the hash and so asks for a fresh copy: with assets version 12 and
  // counter 3 the number is 12 * 4 = 48, after the next refresh 12 * 5 = 60.
  s.loader->SetHash(platform::Hash128::FromNumber(framework::WYNSettings::Settings().global_assets_version() *
                                                  static_cast<std::uint32_t>(counter + 1)));
  s.loader->AllowUpdateApp(false).AllowRestartAfterError(0).SetWaitNetworkReachable(settings.wait_network_for_sounds);
  s.loader->LoadOnZeroScene();
  return s.loader;
}

void MainManifest::BufferManifest(const platform::AssetBundleManifest* manifest) {
  if (manifest) {
    S().instance = *manifest;
    S().state = State::Loaded;
  } else {
    S().instance.reset();
    S().state = State::NotFound;
  }
  S().loader = nullptr;
}

void MainManifest::UpdateAvailableLanguagesList(const platform::AssetBundleManifest* manifest) {
  if (!manifest || !BundleManifestStateExtension::HasState(BundlesSettingsData::Current().manifest_state,
                                                           ManifestLogic::CheckLanguages))
    return;
  // Replaces the whole list; without a manifest or the CheckLanguages flag the old list stays.
  if (auto languages = GetAvailableInManifes(manifest)) framework::WYNSettings::Settings().available_languages = *languages;
}

std::optional<std::vector<Languages::Language>> MainManifest::GetAvailableInManifes(
    const platform::AssetBundleManifest* manifest, std::vector<std::string>* nonLanguage) {
  if (!manifest) {
    if (engine::Application::IsDebugBuild()) {
      framework::WYNDebugExtensions::Warning(
          framework::WYNDebug::AssetBundles,
          "Main Asset Bundle Manifest are not found and added available languages skipped.\nAsset Bundle with main "
          "Manifest must be placed: " + LoadManifestBundle::GetMainManifestURL());
    }
    return std::nullopt;
  }
  std::vector<Languages::Language> result = framework::WYNSettings::Settings().localized_local_storage;
  // The length of the first bundle's postfix is cut from each name: with ".locale" (7 characters)
  // "english.locale" leaves "english". The removed text itself is not compared. With no bundles
  // configured the whole name must be a language.
  const std::size_t cut = BundlesManager::CountBundles() > 0 ? BundlesManager::GetBundle(0)->path.postfix.size() : 0;
  for (const std::string& bundleName : manifest->GetAllAssetBundles()) {
    std::optional<Languages::Language> language;
    if (bundleName.size() > cut) {
      const std::string head = Lower(bundleName.substr(0, bundleName.size() - cut));
      // Tries the language numbers 1 to 64 by name; empty names and names starting with a digit do
      // not count as languages.
      for (int number = 1; number <= 64 && !language; ++number) {
        const auto candidate = static_cast<Languages::Language>(number);
        const std::string candidateName = Languages::NameOf(candidate);
        if (!candidateName.empty() && !std::isdigit(static_cast<unsigned char>(candidateName[0])) &&
            Lower(candidateName) == head)
          language = candidate;
      }
    }
    if (!language) {
      if (nonLanguage) nonLanguage->push_back(bundleName);
      continue;
    }
    // `result` already starts with the locally stored languages, so this check keeps a language
    // from being listed twice.
    if (std::find(result.begin(), result.end(), *language) == result.end()) result.push_back(*language);
  }
  return result;
}

}  // namespace content
