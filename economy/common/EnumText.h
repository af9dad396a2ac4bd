#pragma once
// The text of an enumeration value as it is stored and sent: the member's name, or
// its number for a value that is no member.

#include <string>

#include "framework/utils/EnumMembers.h"

namespace economy {

template <framework::NamedEnum E>
std::string EnumText(E value) {
  std::string_view name = framework::EnumName(value);
  return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
}

}  // namespace economy
