#pragma once
// InitLocalization: the framework's start-up hook after the first scene (one of the
// hooks the project settings can switch off). Without bundle storage it starts the
// localization on the application's resources with the detected language, so that
// language is ready at once and its texts are loading.

namespace content {

class InitLocalization {
 public:
  static void Init();
};

}  // namespace content
