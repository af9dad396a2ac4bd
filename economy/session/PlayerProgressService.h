#pragma once
// PlayerProgressService: loads the player progress record from the preference store
// and writes it back, saving the store, on every change of the active scene, when
// the application loses focus and when it quits. Readers and writers change
// Progress() in place; only Save makes a change durable.
//
// Until Initialize has loaded the record, Save writes nothing, so a stored record is
// never replaced by an empty one. An unreadable stored text is logged, kept under
// "PlayerProgress_corrupt" for recovery, and replaced by a new record.

#include "economy/session/PlayerProgress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace economy {

class PlayerProgressService : public engine::Behaviour {
 public:
  static constexpr const char* PREFS_KEY = "PlayerProgress";
  static constexpr const char* CorruptCopyKey = "PlayerProgress_corrupt";

  PlayerProgress& Progress() { return m_progress; }
  bool IsInitialized() const { return m_initialized; }

  // Loads the record, or makes a new one when the key is absent.
  void Initialize();
  // Writes the record under "PlayerProgress" and saves the store at once.
  void Save();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);

  PlayerProgress m_progress;
  bool m_initialized = false;
  bool m_warnedUninitialized = false;
};

}  // namespace economy
