#pragma once
// The values the room service carries: room and player properties, event payloads,
// remote-call arguments and state streams. A vector travels as three floats x, y, z
// and a rotation as four floats x, y, z, w. Properties hold only the four plain
// kinds (bool, 32-bit integer, float, text).

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::rooms {

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
  friend bool operator==(const Quat&, const Quat&) = default;
};

using RoomValue = std::variant<std::monostate, bool, std::int32_t, float, std::string, Vec3, Quat>;
using RoomArray = std::vector<RoomValue>;
using RoomTable = std::map<std::string, RoomValue>;

// A property value: bool, integer, float or text.
bool IsPropertyValue(const RoomValue& value);
// Every float in the value is finite.
bool IsFinite(const RoomValue& value);
// Short readable text of a value or table, for logs ("{pr: true, curScn: \"Lakeside\"}").
std::string ToDebugString(const RoomValue& value);
std::string ToDebugString(const RoomTable& table);
std::string ToDebugString(const RoomArray& array);

}  // namespace platform::rooms
