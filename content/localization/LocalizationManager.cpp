/*
 * Keeps the current sound storage and text table for the engine run and answers lookups from them.
 * A change of language goes to the storage, which calls back into InitLanguageText; that starts a
 * LoadableLangText whose answer ends in ResultLoadTextHandler, where the table is swapped. Texts
 * can therefore lag behind sounds: the old table goes on serving lookups until the new one
 * arrives. Initialize must run before SetLanguage, GetSound or AddSound, which otherwise log an
 * error and do nothing more.
 */
#include "content/localization/LocalizationManager.h"

#include "content/localization/LoadableLangText.h"
#include "engine/core/RunState.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"

namespace content {
namespace {

using framework::WYNDebug;
using framework::WYNDebugExtensions;
using Language = Languages::Language;

struct ManagerState {
  std::shared_ptr<LocalizationStorage> storage;
  std::shared_ptr<LocalizationText> text;
  // The language whose texts are wanted now; answers for any other are late.
  Language wantedText = Language::None;
};

ManagerState& State() { return engine::RunState<ManagerState>(); }

TextFormat Format() { return framework::WYNSettings::Settings().locale_text_format; }

// Subscriptions go to the event shared by all storages, so they outlast a change of storage and
// can be made before one exists.
void AddHandler(engine::Action<Language> handler) { LocalizationStorage::OnLanguageLoaded() += std::move(handler); }
void RemoveHandler(const engine::Action<Language>& handler) { LocalizationStorage::OnLanguageLoaded() -= handler; }

}  // namespace

std::shared_ptr<LocalizationText> LocalizationManager::localization_text() { return State().text; }

LocalizationStorage* LocalizationManager::storage() { return State().storage.get(); }

Language LocalizationManager::loaded_text_lang() {
  const auto& text = State().text;
  return text ? text->loaded_lang : Language::None;
}

void LocalizationManager::Initialize(std::shared_ptr<LocalizationStorage> storage_handler, Language target) {
  // Stored before the language is made ready, because that step raises an event whose handlers may
  // look up sounds or the language here.
  State().storage = std::move(storage_handler);
  LocalizationStorage* storage = State().storage.get();
  if (!storage) return;
  if (target != Language::None) {
    storage->InitLanguage(target);
  } else {
    storage->InitLanguage();
  }
}

void LocalizationManager::SetLanguage(Language language) {
  // Keeps the storage alive through the call, whatever its handlers do.
  std::shared_ptr<LocalizationStorage> storage = State().storage;
  if (!storage) {
    WYNDebugExtensions::Error(WYNDebug::Localization, "SetLanguage before the localization has started");
    return;
  }
  storage->InitLanguage(language);
}

Language LocalizationManager::GetLanguage() {
  LocalizationStorage* storage = State().storage.get();
  return storage ? storage->GetLoadedLang() : Languages::DetectLanguage(false);
}

std::string LocalizationManager::GetString(const std::string& key, const std::string& defValue) {
  const auto& text = State().text;
  if (text) return text->Get(key, defValue);
  // With the format none InitLanguageText loads nothing, so a missing table is normal then and the
  // default is returned quietly.
  if (Format() != TextFormat::none) {
    WYNDebugExtensions::Error(WYNDebug::Localization,
                              "You try to get the string [" + key + "] early. " + earlyTryMessage);
  }
  return defValue;
}

std::string LocalizationManager::GetString(const std::string& key) { return GetString(key, kMissing); }

LocalizationManager::Clip LocalizationManager::GetSound(const std::string& name) {
  LocalizationStorage* storage = State().storage.get();
  if (!storage) {
    WYNDebugExtensions::Error(WYNDebug::Localization,
                              "You try to get the AudioClip [" + name + "] early. " + earlyTryMessage);
    return nullptr;
  }
  Clip clip;
  if (storage->TryGetSoundLang(name, clip)) return clip;
  // With an empty neutral table the base storage answers true and a null clip, so the caller gets
  // null without the error below.
  if (storage->TryGetSoundNonLang(name, clip)) return clip;
  WYNDebugExtensions::Error(WYNDebug::Localization, "Sound [" + name + "] not found!");
  return nullptr;
}

void LocalizationManager::AddSound(const Clip& clip, bool multilanguage) {
  if (!clip) {
    WYNDebugExtensions::Error(WYNDebug::Localization, "You try to add the NULL AudioClip");
    return;
  }
  LocalizationStorage* storage = State().storage.get();
  if (!storage) {
    WYNDebugExtensions::Error(WYNDebug::Localization,
                              "You try to add the AudioClip [" + clip->Name() + "] early. " + earlyTryMessage);
    return;
  }
  storage->AddSound(clip, multilanguage ? storage->language_sounds : storage->nonlanguage_sounds);
}

void LocalizationManager::InitLanguageText(Language language) {
  TextFormat format = Format();
  if (format == TextFormat::none) return;
  // Set before the early return below. With English loaded and French on its way, going back to
  // English returns at once, but the French answer now differs from the wanted language and is
  // dropped.
  State().wantedText = language;
  if (loaded_text_lang() == language) return;
  const auto& path = framework::WYNSettings::Settings().localized_text_path;
  auto item = std::make_shared<LoadableLangText>(path, format, &LocalizationManager::ResultLoadTextHandler, language);
  LoadableLangText::Start(item);
}

void LocalizationManager::ResultLoadTextHandler(std::shared_ptr<LocalizationText> result, bool successfully,
                                                Language lang) {
  ManagerState& state = State();
  if (lang != state.wantedText) {
    WYNDebugExtensions::Log(WYNDebug::Localization,
                            "Texts for " + Languages::NameOf(lang) + " came after a change of language; dropped");
    return;
  }
  if (successfully && result) {
    // This stamp is what loaded_text_lang reads, and it lets InitLanguageText skip a language
    // already loaded.
    result->loaded_lang = lang;
    state.text = std::move(result);
    return;
  }
  WYNDebugExtensions::Warning(WYNDebug::Localization, "Text file for " + Languages::NameOf(lang) + " not found !");
  // InitLanguageText makes the main language the wanted one, so its answer is accepted. If French
  // fails and English is the main language, English is loaded next; if English fails too, the
  // comparison ends the chain and the table already held, if there is one, stays.
  Language main = Languages::GetMainLanguage();
  if (lang != main) InitLanguageText(main);
}

// LoadableLangText appends this to a web address and passes it along with a resource name.
std::string LocalizationManager::FileExtension(TextFormat format) {
  switch (format) {
    case TextFormat::JsonSingleRoot:
    case TextFormat::JsonSeveralRoot:
      return ".json";
    case TextFormat::XmlSingleRoot:
    case TextFormat::XmlSeveralRoot:
      return ".xml";
    default:
      return {};
  }
}

framework::EventAccessor<Language> LocalizationManager::OnLanguageLoaded() { return {&AddHandler, &RemoveHandler}; }

}  // namespace content
