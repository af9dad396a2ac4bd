#pragma once
// PopupManager: the menu's announcement popups. When it starts it loads the data
// asset "PopupData" from the remote content catalogue (no popups this run when that
// fails). TryShowPopups shows them one after another, each at most once a day: a popup
// is allowed when the day of the month differs from the one it was last allowed on
// (kept under "POP_UP_DAY" as {"data":[{"id":1,"previousDay":17}]}, saved at once).
// Asking marks the day, also when the popup then fails to load.

#include <memory>
#include <optional>
#include <vector>

#include "economy/popups/PopupData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "framework/data/JsonRecord.h"

namespace economy {

class PopupManager : public engine::Behaviour {
 public:
  static constexpr const char* lastPopupDay = "POP_UP_DAY";

  struct PopupPref {
    int id = 0;
    int previousDay = 0;
  };

  static PopupManager* Instance();

  void TryShowPopups();
  bool CanShowPopupWithId(int id);

  // The loaded data (none until loaded, or when loading failed).
  const std::optional<PopupData>& popupData() const { return m_popupData; }
  bool IsLoaded() const { return m_loaded; }
  bool IsShowing() const { return m_showRoutine.IsRunning(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Load();
  engine::Routine ShowPopups();
  void PreparePopupsPref();
  void SavePrefs();

  std::optional<PopupData> m_popupData;
  std::vector<PopupPref> popupPrefs;
  bool m_loaded = false;
  engine::RoutineHandle m_showRoutine;
};
JSON_RECORD(PopupManager::PopupPref, id, previousDay)

}  // namespace economy
