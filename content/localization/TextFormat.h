#pragma once
// Format of the language text files; stored by number in the project settings.

#include <cstdint>

namespace content {

enum class TextFormat : std::uint8_t {
  none = 0,  // localized texts off
  JsonSingleRoot = 1,
  XmlSingleRoot = 2,
  Obsolete = 3,
  JsonSeveralRoot = 4,
  XmlSeveralRoot = 5,
};

}  // namespace content
