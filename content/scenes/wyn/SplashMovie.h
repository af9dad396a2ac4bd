#pragma once
// SplashMovie: the movie of the project settings' splash_video_path, played full
// screen on a white background before the first scene loads, scaled to fill the
// screen while keeping its aspect (the overflow is cropped), with no controls. An
// empty path plays nothing; a path that is not absolute is found under the assets
// folder. A movie that cannot be opened is logged and skipped.

#include <string>

namespace content::wyn {

class SplashMovie {
 public:
  // The start-up hook before the first scene.
  static void Play();
  // Frames shown by the last Play (0 when it played nothing).
  static int LastFrameCount();
};

}  // namespace content::wyn
