#pragma once
// InAppUpdate, InAppUpdateAndroid and InAppUpdateLoadable: the check for a newer
// version of the application through the maker's Android update plug-in, as a work
// item a scene transition can wait for ("Update application version").
//
// The plug-in answers on its own thread: the work item's flags and figures are
// atomics, and the main thread polls them. The item ends when the plug-in skips (no
// update), when its download has reached the announced size, when the check fails or
// when nothing is heard for m_timeoutSeconds of real time; it is disposed early by
// Dispose. Progress is 0 while the size is unknown or 0.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "content/scenes/wyn/ILoadable.h"
#include "engine/core/Routine.h"
#include "platform/store/AppUpdateBridge.h"

namespace economy {

class InAppUpdateLoadable;

class InAppUpdate {
 public:
  // Nothing to set up in a player build.
  static void Init() {}
};

class InAppUpdateAndroid : public platform::AppUpdateListener,
                           public std::enable_shared_from_this<InAppUpdateAndroid> {
 public:
  // Remembers the work item and asks the plug-in (the bridge is made with
  // std::make_shared); the plug-in's exception reaches the caller.
  void CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& item);

  void onSkippedAppUpdate() override;
  void onBeginLoadAppUpdate(std::int64_t totalBytes) override;
  void onLoadProgressAppUpdated(std::int64_t loadedBytes) override;

 private:
  std::weak_ptr<InAppUpdateLoadable> item_;
};

class InAppUpdateLoadable : public content::wyn::ILoadable, public std::enable_shared_from_this<InAppUpdateLoadable> {
 public:
  static constexpr const char* Identifier = "Update application version";
  float m_timeoutSeconds = 30.0f;

  explicit InAppUpdateLoadable(std::shared_ptr<InAppUpdateAndroid> bridge) : platform_(std::move(bridge)) {}

  std::string identifier() const override { return Identifier; }
  bool isDone() const override { return !isUpdateInProgress.load(); }
  float progress() const override { return progress_.load(); }
  std::string GetProgressBytesString() const override;
  // The work: asks the plug-in once, then waits a frame at a time until the item ends.
  engine::Routine GetEnumerator() override;
  void Dispose() override;

  // The plug-in's reports (any thread).
  void OnSkipped();
  void OnBeginLoadUpdate(std::int64_t totalBytes);
  void OnLoadProgressChanged(std::int64_t loadedBytes);

  std::atomic<bool> isUpdateInProgress{true};

 private:
  void End();

  std::shared_ptr<InAppUpdateAndroid> platform_;
  std::atomic<std::int64_t> totalBytes_{0};
  std::atomic<float> progress_{0.0f};
  std::atomic<std::uint64_t> reports_{0};
  mutable std::mutex textMutex_;
  std::string progressString_ = "...";
};

}  // namespace economy
