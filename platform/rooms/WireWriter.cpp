/*
 * Turns typed values into the bytes of one packet, appended to a single growing buffer. The
 * constructor lays down the two header bytes, and everything after it lands in call order, the
 * larger writers being built from the smaller ones. Fields carry no names, so they must be read in
 * the order they were written.
 */
#include "platform/rooms/WireWriter.h"

#include <algorithm>
#include <bit>

#include "engine/core/Portability.h"

namespace platform::rooms {

WireWriter::WireWriter(MessageType type) {
  bytes_.reserve(64);
  bytes_.push_back(kProtocolVersion);
  bytes_.push_back(static_cast<std::uint8_t>(type));
}

void WireWriter::U16(std::uint16_t v) {
  std::uint8_t b[2];
  engine::StoreLittleEndian(v, b);
  bytes_.insert(bytes_.end(), b, b + 2);
}

void WireWriter::U32(std::uint32_t v) {
  std::uint8_t b[4];
  engine::StoreLittleEndian(v, b);
  bytes_.insert(bytes_.end(), b, b + 4);
}

void WireWriter::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

void WireWriter::Str(std::string_view s) {
  // The length travels in one byte, so a 300-byte string goes out as 255 followed by its first 255
  // bytes; the cut counts bytes, not characters.
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  U8(static_cast<std::uint8_t>(n));
  bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void WireWriter::Value(const RoomValue& value) {
  struct Visitor {
    WireWriter& w;
    void operator()(std::monostate) const { w.U8(static_cast<std::uint8_t>(ValueTag::Null)); }
    // A bool has no payload: its value is the tag itself.
    void operator()(bool b) const { w.U8(static_cast<std::uint8_t>(b ? ValueTag::True : ValueTag::False)); }
    void operator()(std::int32_t i) const {
      w.U8(static_cast<std::uint8_t>(ValueTag::Int));
      w.I32(i);
    }
    void operator()(float f) const {
      w.U8(static_cast<std::uint8_t>(ValueTag::Float));
      w.F32(f);
    }
    void operator()(const std::string& s) const {
      w.U8(static_cast<std::uint8_t>(ValueTag::String));
      w.Str(s);
    }
    void operator()(const Vec3& v) const {
      w.U8(static_cast<std::uint8_t>(ValueTag::Vector));
      w.F32(v.x);
      w.F32(v.y);
      w.F32(v.z);
    }
    void operator()(const Quat& q) const {
      w.U8(static_cast<std::uint8_t>(ValueTag::Rotation));
      w.F32(q.x);
      w.F32(q.y);
      w.F32(q.z);
      w.F32(q.w);
    }
  };
  std::visit(Visitor{*this}, value);
}

void WireWriter::Array(const RoomArray& array) {
  // Count and loop share the cap, so the elements that follow match the count byte.
  const std::size_t n = std::min<std::size_t>(array.size(), 255);
  U8(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) Value(array[i]);
}

void WireWriter::Table(const RoomTable& table) {
  const std::size_t n = std::min<std::size_t>(table.size(), 255);
  U8(static_cast<std::uint8_t>(n));
  std::size_t written = 0;
  for (const auto& [key, value] : table) {
    // Compares before it counts, so exactly n entries pass: of 300 entries, the 256th ends the
    // loop.
    if (written++ == n) break;
    Str(key);
    Value(value);
  }
}

}  // namespace platform::rooms
