/*
 * Checks on the values the room service carries, and their text form for logs. The three
 * ToDebugString overloads share one Write, so a value looks the same alone, in a table or in an
 * array.
 */
#include "platform/rooms/RoomValue.h"

#include <cmath>
#include <sstream>

namespace platform::rooms {

// Null, vectors and rotations are the kinds left out; WireReader::Table refuses a table that holds
// one.
bool IsPropertyValue(const RoomValue& value) {
  return std::holds_alternative<bool>(value) || std::holds_alternative<std::int32_t>(value) ||
         std::holds_alternative<float>(value) || std::holds_alternative<std::string>(value);
}

bool IsFinite(const RoomValue& value) {
  if (const float* f = std::get_if<float>(&value)) return std::isfinite(*f);
  if (const Vec3* v = std::get_if<Vec3>(&value)) return std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z);
  if (const Quat* q = std::get_if<Quat>(&value)) {
    return std::isfinite(q->x) && std::isfinite(q->y) && std::isfinite(q->z) && std::isfinite(q->w);
  }
  // The other kinds hold no floats.
  return true;
}

namespace {

void Write(std::ostringstream& out, const RoomValue& value) {
  // One overload per kind of RoomValue; a kind added to the variant needs one here too.
  struct Visitor {
    std::ostringstream& out;
    void operator()(std::monostate) const { out << "null"; }
    void operator()(bool b) const { out << (b ? "true" : "false"); }
    void operator()(std::int32_t i) const { out << i; }
    // Default stream precision gives six significant digits, so 1.2345678 prints as 1.23457.
    void operator()(float f) const { out << f; }
    void operator()(const std::string& s) const { out << '"' << s << '"'; }
    void operator()(const Vec3& v) const { out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
    void operator()(const Quat& q) const { out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')'; }
  };
  std::visit(Visitor{out}, value);
}

}  // namespace

std::string ToDebugString(const RoomValue& value) {
  std::ostringstream out;
  Write(out, value);
  return out.str();
}

std::string ToDebugString(const RoomTable& table) {
  std::ostringstream out;
  out << '{';
  bool first = true;
  // The map iterates in key order, so equal tables give equal text.
  for (const auto& [key, value] : table) {
    if (!first) out << ", ";
    first = false;
    out << key << ": ";
    Write(out, value);
  }
  out << '}';
  return out.str();
}

std::string ToDebugString(const RoomArray& array) {
  std::ostringstream out;
  out << '[';
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (i > 0) out << ", ";
    Write(out, array[i]);
  }
  out << ']';
  return out.str();
}

}  // namespace platform::rooms
