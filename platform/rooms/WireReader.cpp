/*
 * Reads the fields of one packet from a byte buffer, moving pos_ forward as it goes. Every
 * fixed-size read asks Need first, and the composite reads (strings, values, arrays, tables) are
 * built from the small ones, so their bounds checks all end there. Counts, tags and text are
 * checked as they are read.
 */
#include "platform/rooms/WireReader.h"

#include <bit>
#include <cmath>

#include "engine/core/Portability.h"
#include "platform/rooms/WireWriter.h"

namespace platform::rooms {

bool WireReader::Need(std::size_t n) {
  // Subtracting keeps the test free of overflow, given that pos_ never passes size_. Once ok_ is
  // false no later read succeeds.
  if (!ok_ || size_ - pos_ < n) return Fail();
  return true;
}

bool WireReader::Header(MessageType& type) {
  std::uint8_t version = 0, raw = 0;
  if (!U8(version) || !U8(raw)) return false;
  if (version != kProtocolVersion) return Fail();
  // The byte may match no enumerator, so whoever switches on the type must handle the rest.
  type = static_cast<MessageType>(raw);
  return true;
}

bool WireReader::U8(std::uint8_t& v) {
  if (!Need(1)) return false;
  v = data_[pos_++];
  return true;
}

bool WireReader::U16(std::uint16_t& v) {
  if (!Need(2)) return false;
  v = engine::LoadLittleEndian<std::uint16_t>(data_ + pos_);
  pos_ += 2;
  return true;
}

bool WireReader::U32(std::uint32_t& v) {
  if (!Need(4)) return false;
  v = engine::LoadLittleEndian<std::uint32_t>(data_ + pos_);
  pos_ += 4;
  return true;
}

bool WireReader::I32(std::int32_t& v) {
  // Goes through the unsigned read: 0xFFFFFFFF becomes -1.
  std::uint32_t u = 0;
  if (!U32(u)) return false;
  v = static_cast<std::int32_t>(u);
  return true;
}

bool WireReader::F32(float& v) {
  std::uint32_t u = 0;
  if (!U32(u)) return false;
  v = std::bit_cast<float>(u);
  // NaN and the infinities stop here, so the floats inside vectors and rotations are finite too.
  if (!std::isfinite(v)) return Fail();
  return true;
}

bool WireReader::Bool(bool& v) {
  std::uint8_t b = 0;
  if (!U8(b)) return false;
  // Other bytes are refused, so each bool has exactly one encoding.
  if (b > 1) return Fail();
  v = b == 1;
  return true;
}

bool WireReader::Str(std::string& s, std::size_t maxBytes) {
  std::uint8_t n = 0;
  if (!U8(n)) return false;
  // Both limits are tested before any byte is copied.
  if (n > maxBytes || !Need(n)) return Fail();
  s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  if (!IsUtf8(s)) return Fail();
  return true;
}

bool WireReader::Value(RoomValue& value) {
  std::uint8_t raw = 0;
  if (!U8(raw)) return false;
  // A tag with no case leaves the switch and fails at the end.
  switch (static_cast<ValueTag>(raw)) {
    case ValueTag::Null: value = std::monostate{}; return true;
    case ValueTag::False: value = false; return true;
    case ValueTag::True: value = true; return true;
    case ValueTag::Int: {
      std::int32_t i = 0;
      if (!I32(i)) return false;
      value = i;
      return true;
    }
    case ValueTag::Float: {
      float f = 0.0f;
      if (!F32(f)) return false;
      value = f;
      return true;
    }
    case ValueTag::String: {
      std::string s;
      if (!Str(s)) return false;
      value = std::move(s);
      return true;
    }
    case ValueTag::Vector: {
      // Read into a local, so value stays as it was if a component fails.
      Vec3 v;
      if (!F32(v.x) || !F32(v.y) || !F32(v.z)) return false;
      value = v;
      return true;
    }
    case ValueTag::Rotation: {
      Quat q;
      if (!F32(q.x) || !F32(q.y) || !F32(q.z) || !F32(q.w)) return false;
      value = q;
      return true;
    }
  }
  return Fail();
}

bool WireReader::Array(RoomArray& array, std::size_t maxLength) {
  std::uint8_t n = 0;
  if (!U8(n)) return false;
  // Checked first, which also bounds the reserve below.
  if (n > maxLength) return Fail();
  array.clear();
  array.reserve(n);
  for (std::uint8_t i = 0; i < n; ++i) {
    RoomValue v;
    if (!Value(v)) return false;
    array.push_back(std::move(v));
  }
  return true;
}

bool WireReader::Table(RoomTable& table) {
  std::uint8_t n = 0;
  if (!U8(n)) return false;
  if (n > kMaxTableEntries) return Fail();
  table.clear();
  for (std::uint8_t i = 0; i < n; ++i) {
    std::string key;
    RoomValue v;
    if (!Str(key) || key.empty() || !Value(v)) return Fail();
    if (!IsPropertyValue(v)) return Fail();
    // When a key occurs twice the later value wins, and the table ends up with fewer than n
    // entries.
    table[std::move(key)] = std::move(v);
  }
  return true;
}

// Decodes each character to its code point and checks that. For C3 A9, extra is 1 and cp starts at
// 3, then (3 << 6) | 0x29 gives 0xE9, which is accepted. Empty text is valid.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t c = engine::ByteValue(text[i]);
    std::size_t extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the character's last byte, so it has to lie inside the text.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const std::uint8_t cc = engine::ByteValue(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the last code point.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      // C0 AF, for instance, decodes to 0x2F, which belongs in a single byte.
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// Keeps whole valid characters up to the limit and drops the rest, so the result is valid UTF-8
// and may be empty. Dropped bytes and control characters do not count towards maxCharacters.
std::string CleanNickname(std::string_view text, std::size_t maxCharacters) {
  std::string out;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size() && characters < maxCharacters) {
    const std::uint8_t c = engine::ByteValue(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > text.size() || !IsUtf8(text.substr(i, len))) {
      // Moves on by one byte only, so a good character after a broken lead survives: C3 41 loses
      // C3 and keeps "A".
      ++i;  // a stray byte
      continue;
    }
    const bool control = len == 1 && (c < 0x20 || c == 0x7F);
    if (!control) {
      out.append(text.substr(i, len));
      ++characters;
    }
    i += len;
  }
  return out;
}

}  // namespace platform::rooms
