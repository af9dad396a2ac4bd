/*
 * Chooses a language, downloads its sound bundle and fills the sound tables. Start asks for the
 * manifest, InitMainManifest then starts the shared bundle and the first language, and each
 * finished bundle goes through LoadAudioAsync into its table. target_lang is the language wanted
 * and loaded_lang the one made ready, and most decisions compare the two. Callbacks hold weak
 * pointers, so one that arrives after the storage is gone does nothing.
 */
#include "content/bundles/LocalizationBundles.h"

#include "content/bundles/BundlesManager.h"
#include "content/bundles/MainManifest.h"
#include "content/localization/Languages.h"
#include "content/localization/LocalizationManager.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/AwakeStatic.h"

namespace content {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

void LocalizationBundles::Start() {
  std::weak_ptr<LocalizationBundles> weak = weak_from_this();
  MainManifest::GetManifest(
      [weak](const platform::AssetBundleManifest* manifest) {
        if (auto self = weak.lock()) self->InitMainManifest(manifest);
      },
      false);
}

// This is the wanted language, even while its sounds are still loading. Without a target it is the
// detected one.
LocalizationBundles::Language LocalizationBundles::GetLoadedLang() {
  return target_lang != Language::None ? target_lang : Languages::DetectLanguage(true);
}

// During a language change this is false, although the old sounds are still in the table.
bool LocalizationBundles::IsLanguageReady() { return target_lang == loaded_lang && LocalizationStorage::IsLanguageReady(); }

std::string LocalizationBundles::GetLangBundlePath(Language language) {
  if (language == Language::None) return {};
  auto bundle = BundlesManager::GetBundle(BundlesManager::localizedBundle);
  return bundle ? bundle->path.Path(language) : std::string();
}

void LocalizationBundles::InitMainManifest(const platform::AssetBundleManifest* manifest) {
  std::weak_ptr<LocalizationBundles> weak = weak_from_this();
  const bool wait = BundlesSettingsData::Current().wait_network_for_sounds;
  if (auto shared = BundlesManager::GetBundle(BundlesManager::nonLocalizedBundle)) {
    shared->OnEachLoad([weak](Bundle bundle) {
      if (auto self = weak.lock()) self->InitNonLanguage(std::move(bundle));
    });
    shared->WaitNetworkReachable(wait).LoadOnZeroScene();
  }
  // The list of languages is updated before InitLanguage, which asks whether the wanted language
  // is available.
  MainManifest::UpdateAvailableLanguagesList(manifest);
  InitLanguage(Languages::GetOverrideLanguage(Languages::DetectLanguage(false)));
}

void LocalizationBundles::InitLanguage(Language required_lang) {
  // Asking again for the current target must not restart its download.
  if (required_lang == target_lang) return;
  auto bundle = BundlesManager::GetBundle(BundlesManager::localizedBundle);
  if (target_lang != Language::None && bundle) bundle->AbortLoad();
  const Language main = Languages::GetMainLanguage();
  // Availability counts only once the manifest is loaded; without it the download is simply tried.
  // If French is loaded and German is not available, the target goes back to French and listeners
  // are told. With nothing loaded yet, the main language is taken instead.
  if (MainManifest::GetState() == MainManifest::State::Loaded && !Languages::IsAvailable(required_lang)) {
    if (loaded_lang != Language::None) {
      target_lang = loaded_lang;
      OnTargetChanged.Invoke(target_lang);
      return;
    }
    if (required_lang == main) {
      WYNDebugExtensions::Error(WYNDebug::Localization, "Initialization language are skipped because " +
                                                            Languages::NameOf(required_lang) + " bundles not found.");
      return;
    }
    required_lang = main;
  }
  target_lang = required_lang;
  OnTargetChanged.Invoke(target_lang);
  // A return to the loaded language needs no download. If English is loaded and French is still on
  // its way, choosing English aborts French above and ends here.
  if (target_lang == loaded_lang || !bundle) return;
  // Without a manifest, a 404 may only mean that the server does not carry this language, so the
  // update prompt is then allowed for the main language alone.
  const bool allow = MainManifest::GetState() == MainManifest::State::Loaded || main == target_lang;
  std::weak_ptr<LocalizationBundles> weak = weak_from_this();
  bundle->PrepareLoader(bundle->GetURL(target_lang));
  bundle->OnNextLoad([weak](Bundle loaded) {
    if (auto self = weak.lock()) self->InitLanguageBundle(std::move(loaded));
  });
  bundle->AllowUpdateApp(allow).WaitNetworkReachable(BundlesSettingsData::Current().wait_network_for_sounds);
  bundle->LoadOnZeroScene();
}

void LocalizationBundles::InitLanguageBundle(Bundle bundle) {
  if (bundle) {
    LoadAudioAsync{true, this}.Load(bundle);
    return;
  }
  if (BundlesSettingsData::Current().debug_mode) {
    WYNDebugExtensions::Warning(WYNDebug::Localization, "InitLanguage failure - AssetBundle is null!");
  }
  if (loaded_lang != Language::None) return;
  const Language main = Languages::GetMainLanguage();
  if (main == target_lang) {
    // The main language has no further fallback, so it is made ready without its bundle and the
    // game does not wait for sounds that will not come.
    SetReadyLanguage(main, false);
  } else {
    // The target is cleared first so that InitLanguage does not abort the bundle whose load has
    // just ended. If the main language fails as well, the branch above stops the chain.
    target_lang = Language::None;
    InitLanguage(main);
  }
}

void LocalizationBundles::InitNonLanguage(Bundle bundle) {
  if (!bundle) {
    WYNDebugExtensions::Error(WYNDebug::Localization, "InitNonLanguage failure - AssetBundle is null!");
    return;
  }
  LoadAudioAsync{false, this}.Load(bundle);
}

void LocalizationBundles::LoadAudioAsync::Load(const Bundle& bundle) {
  // The clips are decoded here; the archive was checked when it arrived.
  auto clips = bundle->LoadAllAudioClips();
  SoundTable& target = localized ? handler->language_sounds : handler->nonlanguage_sounds;
  // The table is emptied only when there are new clips to put in. A bundle without clips leaves
  // the old sounds in place, yet a localized one still makes the target language ready.
  if (!clips.empty()) {
    target.clear();
    for (const auto& clip : clips) handler->AddSound(clip, target);
  } else {
    WYNDebugExtensions::Error(WYNDebug::Localization,
                              std::string(localized ? "Localized" : "Non-Localized") + " AssetBundle have no AudioClips");
  }
  if (localized) handler->SetReadyLanguage(handler->target_lang, true);
}

void LocalizationBundles::LanguageBundleFreeMemory() {
  // The table lets go of its clips before their bundle is unloaded. With loaded_lang cleared, a
  // later failed load falls back to the main language again.
  language_sounds.clear();
  if (auto bundle = BundlesManager::GetBundle(BundlesManager::localizedBundle)) bundle->Unload(true);
  loaded_lang = Language::None;
}

void LocalizationBundlesStorage::Init() {
  framework::AwakeStatic::Done();
  if (!framework::WYNSettings::Settings().asset_bundle_storage_enabled) return;
  auto storage = std::make_shared<LocalizationBundles>();
  // The storage is registered before Start, so it is already in place when the manifest callback
  // runs.
  LocalizationManager::Initialize(storage, Languages::Language::None);
  storage->Start();
}

}  // namespace content
