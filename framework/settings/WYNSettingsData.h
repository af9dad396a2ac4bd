#pragma once
// WYNSettingsData: the framework's project settings, the data asset "ProjectSettings"
// (assets/ProjectSettings.json, one key per field; a missing key keeps the default
// below). First scene, transition, languages and text files, audio groups, bundle
// storage, debug switches and the hidden menu's access code.

#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/AudioGroupSettings.h"
#include "content/bundles/PathInfo.h"
#include "content/localization/Languages.h"
#include "content/localization/TextFormat.h"
#include "content/scenes/TransitionMethod.h"
#include "engine/input/KeyCode.h"
#include "framework/data/JsonRecord.h"

namespace framework {

struct WYNSettingsData {
  using Language = content::Languages::Language;

  // The custom_global_assets_version that means "not set".
  static constexpr std::uint32_t kUnsetAssetsVersion = content::PathInfo::without_version_folder;

  std::string android_policy_url = "https://laneshift.example/legal/android/privacy";
  std::string ios_policy_url = "https://laneshift.example/legal/ios/privacy";
  std::string android_terms_url = "https://laneshift.example/legal/android/terms";
  std::string ios_terms_url = "https://laneshift.example/legal/ios/terms";
  std::string click_btn_sound = "Button - Click";
  bool audio_controller_debug = false;  // default switch of the Audio log channel
  Language audio_standard_lang = Language::Russian;
  std::vector<content::AudioGroupSettings> audio_groups{{false, false, 0.8f}, {false, false, 1.0f}, {true, true, 0.3f}};
  bool scene_loader_debug = false;  // default switch of the SceneLoader log channel
  float transition_duration = 0.5f;
  std::string first_scene_name = "MainMenu";  // opened after "InitScene"
  std::string video_player_scene_name = "VideoPlayer";
  std::string splash_video_path;
  content::TransitionMethod transition_method = content::TransitionMethod::Tween;
  std::vector<Language> available_languages{Language::English, Language::Russian};
  std::vector<Language> localized_local_storage;
  content::TextFormat locale_text_format = content::TextFormat::none;
  content::PathInfo localized_text_path{"LanguageText/Text", ""};
  bool asset_bundle_storage_enabled = false;
  std::string global_bundle_storage_path;
  std::uint32_t custom_global_assets_version = kUnsetAssetsVersion;
  int asset_bundle_request_timeout = 30;
  std::vector<content::PathInfo> asssetbundle_pathes;  // retired, not read
  bool experimental_logic = false;
  bool portrait_orientation_only = false;
  bool static_awake_initialization = true;  // whether the framework's start-up hooks run
  engine::KeyCode resized_capture_hotkey = engine::KeyCode::F12;
  bool locking_capture_aspects = false;
  // The code that opens the hidden diagnostics menu after its tap gesture; compared as
  // text with what the tester types, never logged.
  std::string hidden_menu_access_code = "7351";

  // 1 while the custom version is unset, the application's version number when it is 0,
  // else the custom version.
  std::uint32_t global_assets_version() const;
  // The version folder of the bundle paths: empty while the custom version is unset.
  std::string global_assets_version_folder() const;
};

JSON_RECORD(WYNSettingsData, android_policy_url, ios_policy_url,
                                                android_terms_url, ios_terms_url, click_btn_sound,
                                                audio_controller_debug, audio_standard_lang, audio_groups,
                                                scene_loader_debug, transition_duration, first_scene_name,
                                                video_player_scene_name, splash_video_path, transition_method,
                                                available_languages, localized_local_storage, locale_text_format,
                                                localized_text_path, asset_bundle_storage_enabled,
                                                global_bundle_storage_path, custom_global_assets_version,
                                                asset_bundle_request_timeout, asssetbundle_pathes, experimental_logic,
                                                portrait_orientation_only, static_awake_initialization,
                                                resized_capture_hotkey, locking_capture_aspects,
                                                hidden_menu_access_code)
inline void CheckRecordLimits(const WYNSettingsData& settings) {
  engine::JsonReader::RequireAtMost(settings.audio_groups.size(), 64, "audio_groups");
  engine::JsonReader::RequireAtMost(settings.available_languages.size(), 64, "available_languages");
  engine::JsonReader::RequireAtMost(settings.localized_local_storage.size(), 64, "localized_local_storage");
}

}  // namespace framework
