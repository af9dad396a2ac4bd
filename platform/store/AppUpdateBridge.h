#pragma once
// AppUpdateBridge: the maker's Android in-app update plug-in as the game reaches it,
// the class "com.raveradedu.appupdate.AppUpdateBridge" with its static method "check",
// calling back a listener of "com.raveradedu.appupdate.AppUpdateListener" on a thread
// of its own: a skip when there is no update, or the start of the download with its
// size followed by its progress. Here the store has no update unless a test offers one.

#include <cstdint>
#include <memory>

namespace platform {

class AppUpdateListener {
 public:
  virtual ~AppUpdateListener() = default;
  virtual void onSkippedAppUpdate() = 0;
  virtual void onBeginLoadAppUpdate(std::int64_t totalBytes) = 0;
  virtual void onLoadProgressAppUpdated(std::int64_t loadedBytes) = 0;
};

struct UpdateOffer {
  enum class Kind : int { None = 0, Download = 1, Silent = 2, Missing = 3 };
  Kind kind = Kind::None;      // None: skip; Silent: no answer at all; Missing: check throws
  std::int64_t totalBytes = 0;  // of a download
  int steps = 4;                // progress reports of a download
  bool reachEnd = true;         // the last report is the whole size
};

class AppUpdateBridge {
 public:
  static constexpr const char* ClassName = "com.raveradedu.appupdate.AppUpdateBridge";
  static constexpr const char* ListenerName = "com.raveradedu.appupdate.AppUpdateListener";

  // Throws std::runtime_error when the plug-in is missing.
  static void check(std::shared_ptr<AppUpdateListener> listener);
  static void SetOffer(UpdateOffer offer);
};

}  // namespace platform
