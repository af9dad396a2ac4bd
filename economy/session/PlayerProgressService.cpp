/*
 * Holds the progress record in memory between loading and storing. Initialize has to run before
 * Save will write anything; from then on scene changes, focus loss and quitting all end in Save.
 * Text that does not read whole is copied to a second key during Initialize, before a later Save
 * can overwrite the original.
 */
#include "economy/session/PlayerProgressService.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "framework/data/JsonData.h"

namespace economy {

namespace {
using SceneChange = engine::Action<engine::Scene, engine::Scene>;
}

void PlayerProgressService::Initialize() {
  // Set before any early return, so an absent or broken record also leaves the service usable and
  // its new record can be saved.
  m_initialized = true;
  m_progress = PlayerProgress{};
  if (!engine::PlayerPrefs::HasKey(PREFS_KEY)) return;
  const std::string text = engine::PlayerPrefs::GetString(PREFS_KEY);
  std::string error;
  auto doc = engine::JsonReader::Parse<nlohmann::ordered_json>(text, &error);
  if (!doc) {
    engine::Debug::LogError(engine::Str("PlayerProgressService: the stored \"", PREFS_KEY, "\" is not valid JSON (", error,
                                        "); kept under \"", CorruptCopyKey, "\", starting a new record"));
    engine::PlayerPrefs::SetString(CorruptCopyKey, text);
    return;
  }
  // Only the difference matters: 3 before and 4 after means this load refused one field. A
  // document that is not an object yields a default record without raising the count, so it is
  // tested separately.
  const long long refusedBefore = engine::JsonReader::RefusedFields();
  m_progress = doc->get<PlayerProgress>();
  // Valid JSON of another shape loses parts of the record as surely as broken text.
  if (!doc->is_object() || engine::JsonReader::RefusedFields() != refusedBefore) {
    engine::Debug::LogError(engine::Str("PlayerProgressService: the stored \"", PREFS_KEY, "\" did not read whole; kept under \"",
                                        CorruptCopyKey, "\""));
    engine::PlayerPrefs::SetString(CorruptCopyKey, text);
  }
}

void PlayerProgressService::Save() {
  if (!m_initialized) {
    // Save can be triggered many times before Initialize, so the warning is given once.
    if (!m_warnedUninitialized) {
      engine::Debug::LogWarning("PlayerProgressService: not initialised yet; the stored progress is left as it is");
      m_warnedUninitialized = true;
    }
    return;
  }
  // The record goes under its key first, so that the store save below includes it.
  framework::JsonData::Save(PREFS_KEY, m_progress);
  engine::PlayerPrefs::Save();
}

void PlayerProgressService::Awake() {
  engine::SceneManager::activeSceneChanged += SceneChange::Bind(this, &PlayerProgressService::OnActiveSceneChanged);
}

void PlayerProgressService::OnDestroy() {
  // Must bind the same object and method as Awake, or the event would keep calling a destroyed
  // component.
  engine::SceneManager::activeSceneChanged -= SceneChange::Bind(this, &PlayerProgressService::OnActiveSceneChanged);
}

void PlayerProgressService::OnActiveSceneChanged(engine::Scene, engine::Scene) { Save(); }

void PlayerProgressService::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void PlayerProgressService::OnApplicationQuit() { Save(); }

}  // namespace economy
