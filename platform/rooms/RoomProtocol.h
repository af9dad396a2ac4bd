#pragma once
// The room service's wire protocol, shared by the game's client and the room server.
//
// Transport: ENet over UDP with two channels. Channel 0 is reliable and ordered and
// carries the operations, room events, remote calls and property changes; channel 1
// is unreliable and sequenced (a late packet is dropped) and carries the state
// streams and the pings. Every packet starts with the protocol version and a message
// type; its size is capped, and a packet that is larger, of another version or that
// does not decode completely is dropped whole.
//
// Values are little-endian. Strings are UTF-8 with a one-byte length; floats must be
// finite. The server's clock is a 32-bit count of milliseconds since it started; it
// stamps every relayed event, call and stream with it and answers it in pings.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::rooms {

constexpr std::uint8_t kProtocolVersion = 1;
constexpr std::uint8_t kReliableChannel = 0;
constexpr std::uint8_t kStreamChannel = 1;
constexpr std::size_t kChannelCount = 2;

// Size caps of one packet.
constexpr std::size_t kMaxReliablePacket = 4096;
constexpr std::size_t kMaxStreamPacket = 1200;

// Caps of the values inside a packet.
constexpr std::size_t kMaxStringBytes = 64;
constexpr std::size_t kMaxArrayLength = 32;
constexpr std::size_t kMaxTableEntries = 32;
constexpr std::size_t kMaxStreamEntries = 64;
// Nicknames are cut to this many characters (code points).
constexpr std::size_t kMaxNicknameCharacters = 16;
// A room holds at most this many players.
constexpr int kMaxPlayersPerRoom = 4;
// Network object ids: actor n owns n * kViewIdsPerActor + 1 .. n * kViewIdsPerActor + kViewIdsPerActor - 1.
constexpr std::int32_t kViewIdsPerActor = 1000;

enum class MessageType : std::uint8_t {
  // client to server
  Hello = 1,
  Ping = 2,
  RegionPing = 3,
  SelectRegion = 4,
  SetNickname = 5,
  GetStats = 6,
  JoinRandomOrCreate = 7,
  CreateRoom = 8,
  JoinRoom = 9,
  RejoinRoom = 10,
  LeaveRoom = 11,
  SetRoomProperties = 12,
  SetRoomFlags = 13,
  SetPlayerProperties = 14,
  RaiseEvent = 15,
  Rpc = 16,
  Streams = 17,
  // server to client
  Welcome = 101,
  Refused = 102,
  Pong = 103,
  RegionPong = 104,
  Stats = 105,
  OperationFailed = 106,
  RegionSelected = 107,
  JoinedRoom = 108,
  PlayerJoined = 109,
  PlayerLeft = 110,
  MasterChanged = 111,
  RoomChanged = 112,
  PlayerChanged = 113,
  Event = 114,
  RpcCall = 115,
  StreamBatch = 116,
  NumbersChanged = 117,
  LeftRoom = 118,
};

// Why an operation failed; sent with a message text.
enum class RoomErrorCode : std::uint16_t {
  Ok = 0,
  RoomFull = 1,
  RoomClosed = 2,
  RoomMissing = 3,
  RoomExists = 4,
  NotInRoom = 5,
  AlreadyInRoom = 6,
  NotMaster = 7,
  NotOwner = 8,
  BadPayload = 9,
  RateLimited = 10,
  NoRejoinSlot = 11,
  InvalidName = 12,
  TooManyFailedJoins = 13,
  CacheFull = 14,
  NotReady = 15,
};

// Why the server refused or ended a connection; the data of ENet's disconnect.
enum class RefusalCode : std::uint8_t {
  None = 0,
  WrongAppId = 1,
  WrongVersion = 2,
  UnknownRegion = 3,
  BadHandshake = 4,
  Kicked = 5,
  ServerShutdown = 6,
  TemporarilyUnavailable = 7,
  ReplacedByNewConnection = 8,
  ServerFull = 9,
};

// The actor that owns a network object id; 0 for an id outside every actor's range.
constexpr int OwnerOfViewId(std::int32_t viewId) {
  if (viewId <= 0 || viewId % kViewIdsPerActor == 0) return 0;
  return static_cast<int>(viewId / kViewIdsPerActor);
}

const char* ErrorText(RoomErrorCode code);
const char* RefusalText(RefusalCode code);
// Room names: 1 to 32 letters, digits, '-' and '_'.
bool IsValidRoomName(std::string_view name);
// Region codes: 1 to 8 lower-case letters.
bool IsValidRegionCode(std::string_view region);

}  // namespace platform::rooms
