#pragma once
// Bootstrapper: builds the game's persistent systems before the first scene loads.

namespace framework {

class Bootstrapper {
 public:
  static constexpr const char* kTemplatePath = "Systems";
  static constexpr const char* kObjectName = "[BOOT] Systems";

  // Instantiates the template "Systems" as the persistent object "[BOOT] Systems".
  // Without the template it logs an error and builds nothing.
  static void Execute();
};

}  // namespace framework
