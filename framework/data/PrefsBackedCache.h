#pragma once
// PrefsBackedCache<T>: base of the singletons that cache records written to the
// preference store (map records, tuning records). A write marks the cache dirty;
// the store is flushed to disk once when the application loses focus, pauses or
// quits, or when the active scene changes, and the flag is cleared.

#include "engine/core/Action.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "framework/core/Singleton.h"

namespace framework {

template <typename T>
class PrefsBackedCache : public Singleton<T> {
 public:
  bool IsDirty() const { return m_dirty; }

  void OnEnable() override { engine::SceneManager::activeSceneChanged += SceneChangedHandler(); }
  void OnDisable() override { engine::SceneManager::activeSceneChanged -= SceneChangedHandler(); }
  void OnApplicationFocus(bool focused) override {
    if (!focused) Flush();
  }
  void OnApplicationPause(bool paused) override {
    if (paused) Flush();
  }
  void OnApplicationQuit() override { Flush(); }

 protected:
  void MarkDirty() { m_dirty = true; }
  void Flush() {
    if (!m_dirty) return;
    engine::PlayerPrefs::Save();
    m_dirty = false;
  }

 private:
  void OnActiveSceneChanged(engine::Scene, engine::Scene) { Flush(); }
  engine::Action<engine::Scene, engine::Scene> SceneChangedHandler() {
    return engine::Action<engine::Scene, engine::Scene>::Bind(this, &PrefsBackedCache::OnActiveSceneChanged);
  }

  bool m_dirty = false;
};

}  // namespace framework
