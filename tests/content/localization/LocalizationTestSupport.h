#pragma once
// Helpers of the localization tests: project settings for the run, files under the
// assets folder of a test, and the language texts a text file holds.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/localization/Languages.h"
#include "content/localization/TextFormat.h"
#include "engine/audio/AudioClip.h"
#include "framework/settings/WYNSettings.h"

namespace content::test {

using Language = Languages::Language;

// The languages offered and where their texts lie, for this run.
inline void UseTexts(std::vector<Language> offered, TextFormat format = TextFormat::JsonSingleRoot,
                     std::string prefix = "LanguageText/Text", std::vector<Language> local = {}) {
  auto& settings = framework::WYNSettings::Settings();
  settings.available_languages = std::move(offered);
  settings.locale_text_format = format;
  settings.localized_text_path = {std::move(prefix), ""};
  settings.localized_local_storage = std::move(local);
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A JSON text file of key and text pairs.
inline std::string JsonTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = R"({"data":[)";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += (i ? "," : "") + std::string(R"({"key":")") + entries[i].first + R"(","text":")" + entries[i].second + "\"}";
  }
  return out + "]}";
}

// A short silent clip saved as a WAV file.
inline void WriteClip(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  engine::AudioClip::Create(file.stem().string(), 1, 8000, std::vector<float>(80, 0.0f))->SaveWav(file);
}

}  // namespace content::test
