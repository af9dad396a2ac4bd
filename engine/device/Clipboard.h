#pragma once
// Clipboard: the system's copy buffer (SDL's while a window is open), or one kept in
// memory for the run when there is none (headless runs and tests).

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
 public:
  static std::string Text();
  static void SetText(std::string_view text);
};

}  // namespace engine
