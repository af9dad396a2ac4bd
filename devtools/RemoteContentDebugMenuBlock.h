#pragma once
// RemoteContentDebugMenuBlock: the testers' switch of the remote content debug mode,
// stored under "LoadDebugModeKey" (absent 0; 1 on). When it is on, the preloader shows
// its debug panel instead of downloading and moving on by itself.

namespace devtools {

class RemoteContentDebugMenuBlock {
 public:
  static constexpr const char* LoadDebugModeKey = "LoadDebugModeKey";
  static int IsDebugMode();
  static void SetIsDebugMode(int value);
};

}  // namespace devtools
