/*
 * Waits for the application update by polling figures that the plug-in's reports change. Reports
 * pass from the Android listener to the work item, which stores them and raises a counter; the
 * routine watches that counter to tell a slow download from silence. The listener holds the item
 * weakly while the item owns the listener, so the two do not keep each other alive.
 */
#include "economy/store/InAppUpdateLoadable.h"

#include <algorithm>
#include <cstdio>

#include "content/scenes/wyn/LoadableObject.h"
#include "engine/core/Time.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace economy {

void InAppUpdateAndroid::CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& item) {
  item_ = item;
  platform::AppUpdateBridge::check(shared_from_this());
}

void InAppUpdateAndroid::onSkippedAppUpdate() {
  // A report that comes after the item is gone is dropped.
  if (auto item = item_.lock()) item->OnSkipped();
}
void InAppUpdateAndroid::onBeginLoadAppUpdate(std::int64_t totalBytes) {
  if (auto item = item_.lock()) item->OnBeginLoadUpdate(totalBytes);
}
void InAppUpdateAndroid::onLoadProgressAppUpdated(std::int64_t loadedBytes) {
  if (auto item = item_.lock()) item->OnLoadProgressChanged(loadedBytes);
}

std::string InAppUpdateLoadable::GetProgressBytesString() const {
  std::lock_guard lock(textMutex_);
  return progressString_;
}

engine::Routine InAppUpdateLoadable::GetEnumerator() {
  // Keeps the item alive while the routine is suspended between frames.
  auto keep = shared_from_this();
  // The local copy keeps the listener alive through the call even if End clears `platform_`.
  if (auto bridge = platform_) {
    try {
      bridge->CheckForUpdates(keep);
    } catch (...) {
      framework::WYNDebugExtensions::Exception(framework::WYNDebug::SceneLoader, "Check app version",
                                               std::current_exception());
      End();
    }
  }
  float lastHeard = engine::Time::UnscaledTime();
  std::uint64_t seen = reports_.load();
  while (isUpdateInProgress.load()) {
    co_await engine::NextFrame{};
    if (reports_.load() != seen) {
      seen = reports_.load();
      // Each report restarts the wait, so the limit is on silence, not on the whole download: with
      // 30 seconds and a last report at 100, the item ends on the first frame at or after 130.
      lastHeard = engine::Time::UnscaledTime();
    } else if (engine::Time::UnscaledTime() - lastHeard >= m_timeoutSeconds) {
      framework::WYNDebugExtensions::Warning(framework::WYNDebug::SceneLoader, "Check app version: no answer");
      End();
    }
  }
}

void InAppUpdateLoadable::End() {
  platform_.reset();
  isUpdateInProgress.store(false);
}

void InAppUpdateLoadable::Dispose() { End(); }

void InAppUpdateLoadable::OnSkipped() {
  reports_.fetch_add(1);
  // Unlike End, this leaves `platform_` alone: it is a plain pointer, and this may run on the
  // plug-in's thread.
  isUpdateInProgress.store(false);
}

void InAppUpdateLoadable::OnBeginLoadUpdate(std::int64_t totalBytes) {
  totalBytes_.store(totalBytes);
  progress_.store(0.0f);
  reports_.fetch_add(1);
}

void InAppUpdateLoadable::OnLoadProgressChanged(std::int64_t loadedBytes) {
  const std::int64_t total = totalBytes_.load();
  // With a total of 200, 50 loaded bytes give 0.25; more than 200 stay at 1.
  progress_.store(total > 0 ? static_cast<float>(std::min<double>(1.0, static_cast<double>(loadedBytes) / total)) : 0.0f);
  {
    std::lock_guard lock(textMutex_);
    progressString_ = content::wyn::LoadableObject::BytesToString(loadedBytes, total);
  }
  reports_.fetch_add(1);
  // The download has reached its size: the plug-in takes the update from here.
  if (total > 0 && loadedBytes >= total) isUpdateInProgress.store(false);
}

}  // namespace economy
