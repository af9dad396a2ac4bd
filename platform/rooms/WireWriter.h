#pragma once
// WireWriter: builds one packet of the room protocol (RoomProtocol.h): the header,
// then fixed-width little-endian numbers, short strings and tagged values.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomValue.h"

namespace platform::rooms {

// Tags of the values on the wire.
enum class ValueTag : std::uint8_t {
  Null = 0,
  False = 1,
  True = 2,
  Int = 3,
  Float = 4,
  String = 5,
  Vector = 6,
  Rotation = 7,
};

class WireWriter {
 public:
  explicit WireWriter(MessageType type);

  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v);
  void Bool(bool v) { U8(v ? 1 : 0); }
  // Longer strings are cut at 255 bytes (the reader refuses what exceeds its own cap).
  void Str(std::string_view s);
  void Value(const RoomValue& value);
  void Array(const RoomArray& array);
  void Table(const RoomTable& table);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform::rooms
