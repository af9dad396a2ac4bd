/*
 * Turns each message struct into a packet and back. Encode opens a WireWriter with the message
 * type, writes the fields in a fixed order and takes the buffer; the Decode for the same struct
 * reads them in that order and ends with Done, so the two must be changed together. Parts that
 * several messages share go through the Write and Read helpers in the unnamed namespace. Where a
 * list has a cap, the writer cuts it to the cap while the reader refuses a larger count. A read
 * chain stops at its first failure and leaves the struct partly filled, so its contents count only
 * after true.
 */
#include "platform/rooms/RoomMessages.h"

#include <algorithm>

#include "platform/rooms/WireWriter.h"

namespace platform::rooms {

namespace {

void Write(WireWriter& w, const RoomOptions& o) {
  // One byte on the wire, so the value is clamped before the cast: 300 goes out as 255 and -5 as
  // 0, where a bare cast would wrap them to 44 and 251.
  w.U8(static_cast<std::uint8_t>(std::clamp(o.maxPlayers, 0, 255)));
  w.Bool(o.isVisible);
  w.Bool(o.isOpen);
}

bool Read(WireReader& r, RoomOptions& o) {
  // The wire holds a byte and the struct an int, so the byte is read into a local and widened only
  // once all three reads have succeeded.
  std::uint8_t max = 0;
  if (!r.U8(max) || !r.Bool(o.isVisible) || !r.Bool(o.isOpen)) return false;
  o.maxPlayers = max;
  return true;
}

// Packs the four flags into one byte: setVisible 1, isVisible 2, setOpen 4, isOpen 8. A message
// that closes the room and leaves the other fields at their defaults is 2 + 4 = 6.
void Write(WireWriter& w, const RoomFlagsMsg& f) {
  const std::uint8_t bits = static_cast<std::uint8_t>((f.setVisible ? 1 : 0) | (f.isVisible ? 2 : 0) |
                                                      (f.setOpen ? 4 : 0) | (f.isOpen ? 8 : 0));
  w.U8(bits);
}

bool Read(WireReader& r, RoomFlagsMsg& f) {
  std::uint8_t bits = 0;
  // Only the low four bits have a meaning, so 16 and above is refused instead of having its extra
  // bits ignored.
  if (!r.U8(bits) || bits > 15) return false;
  f.setVisible = bits & 1;
  f.isVisible = bits & 2;
  f.setOpen = bits & 4;
  f.isOpen = bits & 8;
  return true;
}

void Write(WireWriter& w, const PlayerInfo& p) {
  // Actor numbers travel as 16 bits here and in the other messages, so they must lie in 0 to 65535
  // to arrive unchanged.
  w.U16(static_cast<std::uint16_t>(p.actor));
  w.Str(p.nickname);
  // A negative number, meaning none, travels as 255. Real player numbers therefore have to stay
  // within 0 to 254.
  w.U8(static_cast<std::uint8_t>(p.number < 0 ? 255 : p.number));
  w.Bool(p.active);
  w.Table(p.properties);
}

bool Read(WireReader& r, PlayerInfo& p) {
  std::uint16_t actor = 0;
  std::uint8_t number = 0;
  if (!r.U16(actor) || !r.Str(p.nickname) || !r.U8(number) || !r.Bool(p.active) || !r.Table(p.properties)) return false;
  p.actor = actor;
  // Undoes the mapping of the writer: 255 becomes -1 again, and 3 stays 3.
  p.number = number == 255 ? -1 : number;
  return true;
}

// Sends at most the first kMaxStreamEntries entries: of 70, the last 6 are left out without any
// sign to the caller. The count written is the cut one, so the reader finds exactly as many
// entries as it is told.
void Write(WireWriter& w, const std::vector<StreamEntry>& entries) {
  const std::size_t n = std::min(entries.size(), kMaxStreamEntries);
  w.U8(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    w.I32(entries[i].viewId);
    w.Array(entries[i].values);
  }
}

bool Read(WireReader& r, std::vector<StreamEntry>& entries) {
  std::uint8_t n = 0;
  // The count is checked before the resize, so a bad one is refused before any entry is allocated.
  if (!r.U8(n) || n > kMaxStreamEntries) return false;
  entries.resize(n);
  for (auto& e : entries) {
    if (!r.I32(e.viewId) || !r.Array(e.values)) return false;
  }
  return true;
}

// Reads a 16-bit actor number into the int the structs use; actor keeps its old value when the
// read fails.
bool ReadActor(WireReader& r, int& actor) {
  std::uint16_t a = 0;
  if (!r.U16(a)) return false;
  actor = a;
  return true;
}

}  // namespace

Packet Encode(const HelloMsg& m) {
  WireWriter w(MessageType::Hello);
  w.Str(m.appId);
  w.Str(m.gameVersion);
  w.Str(m.nickname);
  w.Str(m.token);
  w.Str(m.region);
  return w.Take();
}

Packet Encode(const PingMsg& m) {
  WireWriter w(MessageType::Ping);
  w.U32(m.clientTime);
  return w.Take();
}

Packet Encode(const RegionPingMsg& m) {
  WireWriter w(MessageType::RegionPing);
  w.Str(m.region);
  w.U32(m.clientTime);
  return w.Take();
}

// The answer to a region ping has the same body under another type, so the sender gets back its
// region and its own clientTime, and the same Decode serves both directions.
Packet EncodeRegionPong(const RegionPingMsg& m) {
  WireWriter w(MessageType::RegionPong);
  w.Str(m.region);
  w.U32(m.clientTime);
  return w.Take();
}

// The body is shared by two message types, so the caller names the one it means; the type is not
// checked here.
Packet Encode(MessageType type, const RegionMsg& m) {
  WireWriter w(type);
  w.Str(m.region);
  return w.Take();
}

Packet Encode(const NicknameMsg& m) {
  WireWriter w(MessageType::SetNickname);
  w.Str(m.nickname);
  return w.Take();
}

// For message types that have no body and so no struct, such as GetStats and LeftRoom.
Packet EncodeEmpty(MessageType type) { return WireWriter(type).Take(); }

Packet Encode(const JoinRandomMsg& m) {
  WireWriter w(MessageType::JoinRandomOrCreate);
  Write(w, m.options);
  return w.Take();
}

Packet Encode(const CreateRoomMsg& m) {
  WireWriter w(MessageType::CreateRoom);
  w.Str(m.name);
  Write(w, m.options);
  return w.Take();
}

Packet Encode(MessageType type, const RoomNameMsg& m) {
  WireWriter w(type);
  w.Str(m.name);
  return w.Take();
}

Packet Encode(const LeaveRoomMsg& m) {
  WireWriter w(MessageType::LeaveRoom);
  w.Bool(m.becomeInactive);
  return w.Take();
}

Packet Encode(const PropertiesMsg& m) {
  WireWriter w(MessageType::SetRoomProperties);
  w.Table(m.properties);
  return w.Take();
}

Packet Encode(const RoomFlagsMsg& m) {
  WireWriter w(MessageType::SetRoomFlags);
  Write(w, m);
  return w.Take();
}

// The actor goes first in both uses of this body, the client's request and the server's notice.
Packet Encode(MessageType type, const PlayerPropertiesMsg& m) {
  WireWriter w(type);
  w.U16(static_cast<std::uint16_t>(m.actor));
  w.Table(m.properties);
  return w.Take();
}

Packet Encode(const RaiseEventMsg& m) {
  WireWriter w(MessageType::RaiseEvent);
  w.U8(m.code);
  w.Bool(m.addToCache);
  w.Array(m.payload);
  return w.Take();
}

Packet Encode(const RpcMsg& m) {
  WireWriter w(MessageType::Rpc);
  w.I32(m.viewId);
  w.Str(m.method);
  w.Array(m.args);
  return w.Take();
}

Packet Encode(const StreamsMsg& m) {
  WireWriter w(MessageType::Streams);
  Write(w, m.entries);
  return w.Take();
}

Packet Encode(const WelcomeMsg& m) {
  WireWriter w(MessageType::Welcome);
  w.Str(m.token);
  w.U32(m.serverTime);
  w.Str(m.region);
  // Regions past kMaxArrayLength are left out, because the reader refuses the whole welcome when
  // the count is above that cap.
  const std::size_t n = std::min<std::size_t>(m.regions.size(), kMaxArrayLength);
  w.U8(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) w.Str(m.regions[i]);
  return w.Take();
}

Packet Encode(const RefusedMsg& m) {
  WireWriter w(MessageType::Refused);
  w.U8(static_cast<std::uint8_t>(m.code));
  w.Str(m.message);
  return w.Take();
}

Packet Encode(MessageType type, const PongMsg& m) {
  WireWriter w(type);
  w.U32(m.clientTime);
  w.U32(m.serverTime);
  return w.Take();
}

Packet Encode(const StatsMsg& m) {
  WireWriter w(MessageType::Stats);
  w.U32(m.playersOnline);
  w.U32(m.rooms);
  w.U32(m.playersInRooms);
  return w.Take();
}

Packet Encode(const OperationFailedMsg& m) {
  WireWriter w(MessageType::OperationFailed);
  w.U8(static_cast<std::uint8_t>(m.operation));
  // RoomErrorCode is a 16-bit enum, unlike RefusalCode and MessageType, which fit one byte.
  w.U16(static_cast<std::uint16_t>(m.code));
  w.Str(m.message);
  return w.Take();
}

Packet Encode(const JoinedRoomMsg& m) {
  WireWriter w(MessageType::JoinedRoom);
  w.Str(m.name);
  Write(w, m.options);
  w.Table(m.properties);
  w.U16(static_cast<std::uint16_t>(m.localActor));
  w.U16(static_cast<std::uint16_t>(m.masterActor));
  w.Bool(m.created);
  w.Bool(m.rejoined);
  // The cap is an int and size() is a size_t, so the template argument is spelled out to give
  // std::min a single type.
  const std::size_t n = std::min<std::size_t>(m.players.size(), kMaxPlayersPerRoom);
  w.U8(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) Write(w, m.players[i]);
  return w.Take();
}

Packet Encode(const PlayerJoinedMsg& m) {
  WireWriter w(MessageType::PlayerJoined);
  Write(w, m.player);
  w.Bool(m.rejoined);
  return w.Take();
}

Packet Encode(const PlayerLeftMsg& m) {
  WireWriter w(MessageType::PlayerLeft);
  w.U16(static_cast<std::uint16_t>(m.actor));
  w.Bool(m.inactive);
  return w.Take();
}

Packet Encode(const MasterChangedMsg& m) {
  WireWriter w(MessageType::MasterChanged);
  w.U16(static_cast<std::uint16_t>(m.actor));
  return w.Take();
}

// The property table and the flags always travel together, so a change of one still sends the
// other, as an empty table or as flags with no set bit.
Packet Encode(const RoomChangedMsg& m) {
  WireWriter w(MessageType::RoomChanged);
  w.Table(m.properties);
  Write(w, m.flags);
  return w.Take();
}

Packet Encode(const EventMsg& m) {
  WireWriter w(MessageType::Event);
  w.U8(m.code);
  w.U16(static_cast<std::uint16_t>(m.sender));
  w.U32(m.serverTime);
  w.U32(m.sequence);
  w.Bool(m.fromCache);
  w.Array(m.payload);
  return w.Take();
}

// The server's form of RpcMsg: the same call with the sender and the server's time added between
// the view id and the method.
Packet Encode(const RpcCallMsg& m) {
  WireWriter w(MessageType::RpcCall);
  w.I32(m.viewId);
  w.U16(static_cast<std::uint16_t>(m.sender));
  w.U32(m.serverTime);
  w.Str(m.method);
  w.Array(m.args);
  return w.Take();
}

Packet Encode(const StreamBatchMsg& m) {
  WireWriter w(MessageType::StreamBatch);
  w.U16(static_cast<std::uint16_t>(m.sender));
  w.U32(m.serverTime);
  Write(w, m.entries);
  return w.Take();
}

Packet Encode(const NumbersChangedMsg& m) {
  WireWriter w(MessageType::NumbersChanged);
  const std::size_t n = std::min<std::size_t>(m.numbers.size(), kMaxPlayersPerRoom);
  w.U8(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    w.U16(static_cast<std::uint16_t>(m.numbers[i].first));
    // The same coding as in PlayerInfo: 255 stands for no number.
    w.U8(static_cast<std::uint8_t>(m.numbers[i].second < 0 ? 255 : m.numbers[i].second));
  }
  return w.Take();
}

// The && chain runs left to right, which is what keeps the reads in wire order; reordering the
// operands would change the format.
bool Decode(WireReader& r, HelloMsg& m) {
  return r.Str(m.appId) && r.Str(m.gameVersion) && r.Str(m.nickname) && r.Str(m.token) && r.Str(m.region) && r.Done();
}
bool Decode(WireReader& r, PingMsg& m) { return r.U32(m.clientTime) && r.Done(); }
bool Decode(WireReader& r, RegionPingMsg& m) { return r.Str(m.region) && r.U32(m.clientTime) && r.Done(); }
bool Decode(WireReader& r, RegionMsg& m) { return r.Str(m.region) && r.Done(); }
bool Decode(WireReader& r, NicknameMsg& m) { return r.Str(m.nickname) && r.Done(); }
bool Decode(WireReader& r, JoinRandomMsg& m) { return Read(r, m.options) && r.Done(); }
bool Decode(WireReader& r, CreateRoomMsg& m) { return r.Str(m.name) && Read(r, m.options) && r.Done(); }
bool Decode(WireReader& r, RoomNameMsg& m) { return r.Str(m.name) && r.Done(); }
bool Decode(WireReader& r, LeaveRoomMsg& m) { return r.Bool(m.becomeInactive) && r.Done(); }
bool Decode(WireReader& r, PropertiesMsg& m) { return r.Table(m.properties) && r.Done(); }
bool Decode(WireReader& r, RoomFlagsMsg& m) { return Read(r, m) && r.Done(); }
bool Decode(WireReader& r, PlayerPropertiesMsg& m) { return ReadActor(r, m.actor) && r.Table(m.properties) && r.Done(); }
bool Decode(WireReader& r, RaiseEventMsg& m) {
  return r.U8(m.code) && r.Bool(m.addToCache) && r.Array(m.payload) && r.Done();
}
bool Decode(WireReader& r, RpcMsg& m) {
  // The method name may take at most 32 bytes; a longer one fails the whole message.
  return r.I32(m.viewId) && r.Str(m.method, 32) && r.Array(m.args) && r.Done();
}
bool Decode(WireReader& r, StreamsMsg& m) { return Read(r, m.entries) && r.Done(); }

bool Decode(WireReader& r, WelcomeMsg& m) {
  std::uint8_t n = 0;
  if (!r.Str(m.token) || !r.U32(m.serverTime) || !r.Str(m.region) || !r.U8(n) || n > kMaxArrayLength) return false;
  // Sized first and then filled in place; n is at most kMaxArrayLength here.
  m.regions.resize(n);
  for (auto& region : m.regions) {
    if (!r.Str(region)) return false;
  }
  return r.Done();
}
bool Decode(WireReader& r, RefusedMsg& m) {
  std::uint8_t code = 0;
  // 255 is the largest length a one-byte count can state, so the text may be as long as the format
  // allows.
  if (!r.U8(code) || !r.Str(m.message, 255)) return false;
  // A byte without an enumerator is kept as it is; RefusalText answers "Unknown" for it.
  m.code = static_cast<RefusalCode>(code);
  return r.Done();
}
bool Decode(WireReader& r, PongMsg& m) { return r.U32(m.clientTime) && r.U32(m.serverTime) && r.Done(); }
bool Decode(WireReader& r, StatsMsg& m) {
  return r.U32(m.playersOnline) && r.U32(m.rooms) && r.U32(m.playersInRooms) && r.Done();
}
bool Decode(WireReader& r, OperationFailedMsg& m) {
  std::uint8_t op = 0;
  std::uint16_t code = 0;
  if (!r.U8(op) || !r.U16(code) || !r.Str(m.message, 255)) return false;
  // Neither value is compared with the known enumerators, so code that switches on them has to
  // cope with others.
  m.operation = static_cast<MessageType>(op);
  m.code = static_cast<RoomErrorCode>(code);
  return r.Done();
}
bool Decode(WireReader& r, JoinedRoomMsg& m) {
  std::uint8_t n = 0;
  if (!r.Str(m.name) || !Read(r, m.options) || !r.Table(m.properties) || !ReadActor(r, m.localActor) ||
      !ReadActor(r, m.masterActor) || !r.Bool(m.created) || !r.Bool(m.rejoined) || !r.U8(n) ||
      n > kMaxPlayersPerRoom) {
    return false;
  }
  // At most kMaxPlayersPerRoom players get here, and each must read completely or the whole
  // message is refused.
  m.players.resize(n);
  for (auto& p : m.players) {
    if (!Read(r, p)) return false;
  }
  return r.Done();
}
bool Decode(WireReader& r, PlayerJoinedMsg& m) { return Read(r, m.player) && r.Bool(m.rejoined) && r.Done(); }
bool Decode(WireReader& r, PlayerLeftMsg& m) { return ReadActor(r, m.actor) && r.Bool(m.inactive) && r.Done(); }
bool Decode(WireReader& r, MasterChangedMsg& m) { return ReadActor(r, m.actor) && r.Done(); }
bool Decode(WireReader& r, RoomChangedMsg& m) { return r.Table(m.properties) && Read(r, m.flags) && r.Done(); }
bool Decode(WireReader& r, EventMsg& m) {
  return r.U8(m.code) && ReadActor(r, m.sender) && r.U32(m.serverTime) && r.U32(m.sequence) && r.Bool(m.fromCache) &&
         r.Array(m.payload) && r.Done();
}
bool Decode(WireReader& r, RpcCallMsg& m) {
  // The same 32-byte limit on the method name as in RpcMsg, so a name that one side accepts also
  // passes on the relayed call.
  return r.I32(m.viewId) && ReadActor(r, m.sender) && r.U32(m.serverTime) && r.Str(m.method, 32) &&
         r.Array(m.args) && r.Done();
}
bool Decode(WireReader& r, StreamBatchMsg& m) {
  return ReadActor(r, m.sender) && r.U32(m.serverTime) && Read(r, m.entries) && r.Done();
}
bool Decode(WireReader& r, NumbersChangedMsg& m) {
  std::uint8_t n = 0;
  if (!r.U8(n) || n > kMaxPlayersPerRoom) return false;
  m.numbers.resize(n);
  // The binding refers to the pair inside the vector, so writing actor and number fills the
  // message itself.
  for (auto& [actor, number] : m.numbers) {
    std::uint8_t nr = 0;
    if (!ReadActor(r, actor) || !r.U8(nr)) return false;
    number = nr == 255 ? -1 : nr;
  }
  return r.Done();
}

}  // namespace platform::rooms
