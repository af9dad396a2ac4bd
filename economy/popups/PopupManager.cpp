/*
 * Loads the list of announcement popups, then shows the due ones in list order, one at a time.
 * Load fills the data and the remembered days; until it has, TryShowPopups does nothing.
 * ShowPopups asks CanShowPopupWithId for each entry, instantiates its template and waits for the
 * SoonPopup to finish before going on. The list of days is shared by loading, asking and saving.
 */
#include "economy/popups/PopupManager.h"

#include <exception>

#include "economy/popups/SoonPopup.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "framework/data/JsonData.h"
#include "platform/content/RemoteContentCatalog.h"

namespace economy {

namespace {

struct Slot {
  engine::Ref<PopupManager> instance;
};

}  // namespace

PopupManager* PopupManager::Instance() { return engine::RunState<Slot>().instance.Get(); }

void PopupManager::Awake() { engine::RunState<Slot>().instance = this; }

void PopupManager::OnDestroy() {
  // Cleared only while it still points here, so a manager destroyed after a newer one woke does
  // not wipe the newer one's entry.
  if (engine::RunState<Slot>().instance.Get() == this) engine::RunState<Slot>().instance = nullptr;
}

void PopupManager::Start() { StartRoutine(Load()); }

engine::Routine PopupManager::Load() {
  // Registered before the data arrives, so a template built in code is known by the time
  // ShowPopups can ask for it.
  SoonPopup::RegisterTemplates();
  std::shared_ptr<platform::ContentHandle> handle =
      platform::RemoteContentCatalog::Instance().EnsureAvailableAsync(PopupData::kAddress);
  if (handle) co_await std::static_pointer_cast<engine::AsyncOperation>(handle);
  if (handle && handle->Status() == platform::ContentHandleStatus::Succeeded) {
    // The data is copied, so it does not depend on the handle released below.
    if (auto data = engine::Resources::Load<PopupData>(PopupData::kAddress)) m_popupData = *data;
  }
  if (handle) handle->Release();
  if (m_popupData) {
    popupPrefs.clear();
    PreparePopupsPref();
  } else {
    engine::Debug::LogWarning("PopupManager: the popups' data did not load; no popups this time");
  }
  // Set after a failure too, so IsLoaded means the attempt has ended; popupData tells whether it
  // worked.
  m_loaded = true;
}

void PopupManager::PreparePopupsPref() {
  if (!m_popupData) return;
  if (m_popupData->Popups().empty()) {
    engine::PlayerPrefs::DeleteKey(lastPopupDay);
    return;
  }
  const std::string text = engine::PlayerPrefs::GetString(lastPopupDay);
  if (text.empty()) return;
  auto doc = engine::JsonReader::Parse<framework::JsonData::Json>(text);
  try {
    if (!doc || !doc->is_object() || !doc->contains("data")) throw std::invalid_argument("no list of popups");
    const auto& list = (*doc)["data"];
    // Up to 128 entries are accepted, four times the popup limit, because days of ids that have
    // left the data stay in the list.
    if (!list.is_array() || list.size() > PopupData::kMaxPopups * 4) throw std::invalid_argument("no list of popups");
    popupPrefs = list.get<std::vector<PopupPref>>();
  } catch (const std::exception& e) {
    popupPrefs.clear();
    engine::PlayerPrefs::DeleteKey(lastPopupDay);
    engine::Debug::Log(std::string("PopupManager: the popups' days are unreadable: ") + e.what());
  }
}

// With 17 stored and today the 18th, the first call stores 18 and returns true, and a second call
// that day returns false. An unknown id is added and allowed.
bool PopupManager::CanShowPopupWithId(int id) {
  const int today = engine::DateTime::Now().Day();
  for (PopupPref& pref : popupPrefs) {
    if (pref.id != id) continue;
    const int previous = pref.previousDay;
    pref.previousDay = today;
    SavePrefs();
    return today != previous;
  }
  popupPrefs.push_back({id, today});
  SavePrefs();
  return true;
}

void PopupManager::SavePrefs() {
  engine::PlayerPrefs::SetString(lastPopupDay, framework::JsonHelper::ToJson(popupPrefs));
  engine::PlayerPrefs::Save();
}

void PopupManager::TryShowPopups() {
  // A call made before loading ends is dropped, not queued, so the caller has to ask again.
  if (!m_popupData || m_popupData->Popups().empty() || m_showRoutine.IsRunning()) return;
  m_showRoutine = StartRoutine(ShowPopups());
}

engine::Routine PopupManager::ShowPopups() {
  const std::vector<Popup> popups = m_popupData->Popups();
  auto& catalog = platform::RemoteContentCatalog::Instance();
  for (const Popup& popup : popups) {
    if (!CanShowPopupWithId(popup.id)) continue;
    auto handle = catalog.InstantiateAsync(popup.templateReference);
    if (!handle) continue;
    co_await std::static_pointer_cast<engine::AsyncOperation>(handle);
    engine::GameObject* instance = nullptr;
    if (handle->Status() == platform::ContentHandleStatus::Succeeded && handle->Result()) instance = handle->Result()->Get();
    SoonPopup* soon = instance ? instance->GetComponent<SoonPopup>() : nullptr;
    if (soon) {
      soon->StartShow(popup.startDelay, popup.showDuration);
      engine::Ref<SoonPopup> shown(soon);
      // The wait also ends when the reference becomes empty, so a popup destroyed while showing
      // does not hold up the rest.
      const engine::WaitWhile showing([shown] { return shown && shown->IsShowing(); });
      co_await showing;
    } else {
      engine::Debug::LogWarning(engine::Str("PopupManager: the popup ", popup.id, " did not load; skipped"));
    }
    if (instance) catalog.ReleaseInstance(instance);
    handle->Release();
  }
}

}  // namespace economy
