#pragma once
// LocalizationBundles: the localization storage of the framework bundles: the current
// language's sounds come from bundle 0 (one bundle per language), the shared sounds
// from bundle 1. It follows the player's language choice with a new download (aborting
// one that still runs), and falls back to the language already loaded, or to the main
// language, when a language's bundle is missing; when even that fails the main
// language is made ready without sounds.
//
// LocalizationBundlesStorage::Init, a start-up hook, makes it the localization's storage
// when the bundle storage is on.

#include <memory>

#include "content/bundles/LoadAssetBundle.h"
#include "content/localization/LocalizationStorage.h"
#include "framework/events/SafeEvent.h"

namespace content {

class LocalizationBundles : public LocalizationStorage, public std::enable_shared_from_this<LocalizationBundles> {
 public:
  using Bundle = LoadAssetBundle::Bundle;

  // The sounds of a loaded bundle go to a table once they are read.
  struct LoadAudioAsync {
    bool localized = false;
    LocalizationBundles* handler = nullptr;
    void Load(const Bundle& bundle);
  };

  // Ask MainManifest for the manifest and start the sounds when it arrives (Start
  // after the storage is held by a shared pointer).
  void Start();

  void InitLanguage() override {}
  void InitLanguage(Language required_lang) override;
  Language GetLoadedLang() override;
  bool IsLanguageReady() override;

  void InitMainManifest(const platform::AssetBundleManifest* manifest);
  void InitLanguageBundle(Bundle bundle);
  void InitNonLanguage(Bundle bundle);
  void LanguageBundleFreeMemory();
  static std::string GetLangBundlePath(Language language);

  framework::SafeEvent<Language> OnTargetChanged;
  Language target_lang = Language::None;
};

class LocalizationBundlesStorage {
 public:
  static void Init();
};

}  // namespace content
