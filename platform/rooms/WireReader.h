#pragma once
// WireReader: reads one packet of the room protocol. Every read answers false once
// the packet ends early or breaks a cap (string bytes, array length, table entries,
// a non-finite float, text that is no UTF-8); after the first failure every later
// read fails too, so a message is decoded whole or not at all.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomValue.h"

namespace platform::rooms {

class WireReader {
 public:
  WireReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The header: answers false for another protocol version or an empty packet.
  bool Header(MessageType& type);

  bool U8(std::uint8_t& v);
  bool U16(std::uint16_t& v);
  bool U32(std::uint32_t& v);
  bool I32(std::int32_t& v);
  bool F32(float& v);  // finite only
  bool Bool(bool& v);
  bool Str(std::string& s, std::size_t maxBytes = kMaxStringBytes);
  bool Value(RoomValue& value);
  bool Array(RoomArray& array, std::size_t maxLength = kMaxArrayLength);
  // Property tables: keys are strings, values the four property kinds.
  bool Table(RoomTable& table);

  bool Ok() const { return ok_; }
  // Everything was read and nothing failed.
  bool Done() const { return ok_ && pos_ == size_; }

 private:
  bool Need(std::size_t n);
  bool Fail() { return ok_ = false; }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);
// The text cut to at most maxCharacters code points, control characters dropped.
std::string CleanNickname(std::string_view text, std::size_t maxCharacters = kMaxNicknameCharacters);

}  // namespace platform::rooms
