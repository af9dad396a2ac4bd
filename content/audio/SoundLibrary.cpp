/*
 * Keeps two tables of clips under lower-case names, one for the current language and one shared by
 * all languages. State fills both on the first call of any public method, so callers need no
 * set-up step. GetSound asks the language table first, which lets a language override a shared
 * sound of the same name. SetLanguage replaces the language table and leaves the shared one alone.
 */
#include "content/audio/SoundLibrary.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/utils/EnumMembers.h"

namespace content {
namespace {

using Table = std::map<std::string, std::shared_ptr<engine::AudioClip>>;

struct LibraryState {
  bool loaded = false;
  Languages::Language language = Languages::Language::None;
  Table language_sounds;
  Table nonlanguage_sounds;
};

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // above 127 have where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void Fill(Table& table, const std::string& folder) {
  table.clear();
  for (auto& clip : engine::AudioClip::LoadFolder(folder)) {
    // emplace keeps the clip already there. With "Coin" and "COIN" in one folder both keys are
    // "coin", so the first stays and the second is reported.
    if (!table.emplace(Lower(clip->Name()), clip).second) {
      framework::WYNDebugExtensions::Error(framework::WYNDebug::Localization, "Can't add sound [" + clip->Name() + "]");
    }
  }
}

// The stored choice when the project offers it, else the project's first language.
Languages::Language ChosenLanguage() {
  const auto& offered = framework::WYNSettings::Settings().available_languages;
  const auto stored = static_cast<Languages::Language>(
      engine::PlayerPrefs::GetInt("CurrentLanguage", static_cast<int>(Languages::Language::None)));
  // A stored value the project no longer offers, or None when nothing was stored, normally fails
  // this search and falls to the first offered language, or to English if the list is empty.
  if (std::find(offered.begin(), offered.end(), stored) != offered.end()) return stored;
  return offered.empty() ? Languages::Language::English : offered.front();
}

void LoadLanguage(LibraryState& s, Languages::Language language) {
  s.language = language;
  Fill(s.language_sounds, SoundLibrary::kMultiLanguagePath + std::string(framework::EnumName(language)));
}

LibraryState& State() {
  LibraryState& s = engine::RunState<LibraryState>();
  if (!s.loaded) {
    s.loaded = true;
    Fill(s.nonlanguage_sounds, SoundLibrary::kNonLanguagePath);
    LoadLanguage(s, ChosenLanguage());
  }
  return s;
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundLibrary::GetSound(const std::string& name) {
  LibraryState& s = State();
  const std::string key = Lower(name);
  if (auto it = s.language_sounds.find(key); it != s.language_sounds.end()) return it->second;
  if (s.nonlanguage_sounds.empty()) return nullptr;  // a project without shared sounds asks nothing of them
  if (auto it = s.nonlanguage_sounds.find(key); it != s.nonlanguage_sounds.end()) return it->second;
  framework::WYNDebugExtensions::Error(framework::WYNDebug::Localization, "Sound [" + name + "] not found!");
  return nullptr;
}

Languages::Language SoundLibrary::Language() { return State().language; }

void SoundLibrary::SetLanguage(Languages::Language language) {
  LibraryState& s = State();
  // The new language is not written to the preferences here, so the next run starts from the
  // stored choice again.
  if (s.language != language) LoadLanguage(s, language);
}

}  // namespace content
