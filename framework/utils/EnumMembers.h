#pragma once
// Names of enumeration members, for enumerations whose names are stored, logged or
// parsed. An enumeration opts in by specialising EnumMembers with its declared
// members in order:
//
//   template <> struct framework::EnumMembers<Gear> {
//     static constexpr std::array<std::pair<Gear, std::string_view>, 2> list{{{Gear::Low, "Low"}, {Gear::High, "High"}}};
//   };

#include <string_view>
#include <type_traits>
#include <utility>

namespace framework {

template <typename E>
struct EnumMembers;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumMembers<E>::list; };

// The member's name; empty for a value that is no member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [member, name] : EnumMembers<E>::list) {
    if (member == value) return name;
  }
  return {};
}

}  // namespace framework
