/*
 * Plain data structs whose defaults describe a neutral message, plus one Encode and one Decode
 * overload set that work on them. A receiver reads the header, picks the struct that belongs to
 * the type found there and calls Decode on it; a sender fills a struct and calls Encode. Several
 * int fields are wider than their place on the wire, where actors take 16 bits and player numbers
 * 8. Structs that serve two message types have the type passed to Encode by the caller.
 */
#pragma once
// The messages of the room protocol (RoomProtocol.h), one struct each, with their
// encoding. Encode answers the whole packet, header included; Decode reads the body
// after WireReader::Header and answers false unless the body was read whole within
// the caps.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomValue.h"
#include "platform/rooms/WireReader.h"

namespace platform::rooms {

using Packet = std::vector<std::uint8_t>;

// ---- client to server ----

struct HelloMsg {
  std::string appId, gameVersion, nickname;
  std::string token;   // the rejoin token of an earlier connection, or empty
  std::string region;  // empty: the client picks one later (SelectRegion)
};
struct PingMsg {
  // PongMsg carries the same field beside the server's time, so an answer can be matched to its
  // ping.
  std::uint32_t clientTime = 0;
};
struct RegionPingMsg {
  std::string region;
  std::uint32_t clientTime = 0;
};
struct RegionMsg {  // SelectRegion and RegionSelected
  std::string region;
};
struct NicknameMsg {
  std::string nickname;
};
struct RoomOptions {
  // One byte on the wire. Decode does not compare it with kMaxPlayersPerRoom, so a received value
  // can be anything from 0 to 255.
  int maxPlayers = kMaxPlayersPerRoom;
  bool isVisible = true;
  bool isOpen = true;
};
struct JoinRandomMsg {
  RoomOptions options;  // for the room made when none fits
};
struct CreateRoomMsg {
  std::string name;
  RoomOptions options;
};
struct RoomNameMsg {  // JoinRoom and RejoinRoom
  std::string name;
};
struct LeaveRoomMsg {
  bool becomeInactive = false;
};
struct PropertiesMsg {  // SetRoomProperties
  RoomTable properties;
};
struct RoomFlagsMsg {
  // Each value has a set bit of its own, so a value can be present without being marked as set.
  // The defaults set nothing and travel as 2 + 8 = 10.
  bool setVisible = false, isVisible = true;
  bool setOpen = false, isOpen = true;
};
struct PlayerPropertiesMsg {  // SetPlayerProperties and PlayerChanged
  int actor = 0;
  RoomTable properties;
};
struct RaiseEventMsg {
  std::uint8_t code = 0;
  bool addToCache = false;
  RoomArray payload;
};
struct RpcMsg {
  // OwnerOfViewId gives the owning actor: 2001 belongs to actor 2, while 2000 belongs to nobody
  // and gives 0.
  std::int32_t viewId = 0;
  // Decode refuses more than 32 bytes.
  std::string method;
  RoomArray args;
};
struct StreamEntry {
  std::int32_t viewId = 0;
  RoomArray values;
};
struct StreamsMsg {
  // Encode sends only the first kMaxStreamEntries, so a larger set has to be spread over several
  // messages.
  std::vector<StreamEntry> entries;
};

// ---- server to client ----

struct WelcomeMsg {
  std::string token;
  std::uint32_t serverTime = 0;
  std::string region;  // empty until one is selected
  // At most kMaxArrayLength of them are sent.
  std::vector<std::string> regions;
};
struct RefusedMsg {
  RefusalCode code = RefusalCode::None;
  std::string message;
};
struct PongMsg {
  std::uint32_t clientTime = 0, serverTime = 0;
};
struct StatsMsg {
  std::uint32_t playersOnline = 0, rooms = 0, playersInRooms = 0;
};
struct OperationFailedMsg {
  // The type of the request that failed, so that the receiver can tell which of its operations
  // this answers.
  MessageType operation = MessageType::Hello;
  RoomErrorCode code = RoomErrorCode::Ok;
  std::string message;
};
struct PlayerInfo {
  int actor = 0;
  std::string nickname;
  // Sent as one byte with 255 for none, which leaves 0 to 254 for real numbers.
  int number = -1;  // the player number, -1 while none
  bool active = true;
  RoomTable properties;
};
struct JoinedRoomMsg {
  std::string name;
  RoomOptions options;
  RoomTable properties;
  int localActor = 0;
  int masterActor = 0;
  bool created = false;
  bool rejoined = false;
  // At most kMaxPlayersPerRoom are sent, and a larger count is refused on reading.
  std::vector<PlayerInfo> players;
};
struct PlayerJoinedMsg {
  PlayerInfo player;
  bool rejoined = false;
};
struct PlayerLeftMsg {
  int actor = 0;
  bool inactive = false;  // may still come back
};
struct MasterChangedMsg {
  int actor = 0;  // 0: no active player left
};
struct RoomChangedMsg {
  RoomTable properties;
  RoomFlagsMsg flags;
};
struct EventMsg {
  std::uint8_t code = 0;
  int sender = 0;
  std::uint32_t serverTime = 0;
  std::uint32_t sequence = 0;  // the room's count of raised events, from 1
  bool fromCache = false;
  RoomArray payload;
};
struct RpcCallMsg {
  std::int32_t viewId = 0;
  int sender = 0;
  std::uint32_t serverTime = 0;
  std::string method;
  RoomArray args;
};
struct StreamBatchMsg {
  int sender = 0;
  std::uint32_t serverTime = 0;
  std::vector<StreamEntry> entries;
};
struct NumbersChangedMsg {
  // A number of -1 means none, as in PlayerInfo.
  std::vector<std::pair<int, int>> numbers;  // actor, player number
};

// The overloads without a type parameter fix the message type themselves; the others write
// whatever type they are given.
Packet Encode(const HelloMsg& m);
Packet Encode(const PingMsg& m);
Packet Encode(const RegionPingMsg& m);
Packet Encode(MessageType type, const RegionMsg& m);
Packet Encode(const NicknameMsg& m);
Packet EncodeEmpty(MessageType type);
Packet Encode(const JoinRandomMsg& m);
Packet Encode(const CreateRoomMsg& m);
Packet Encode(MessageType type, const RoomNameMsg& m);
Packet Encode(const LeaveRoomMsg& m);
Packet Encode(const PropertiesMsg& m);
Packet Encode(const RoomFlagsMsg& m);
Packet Encode(MessageType type, const PlayerPropertiesMsg& m);
Packet Encode(const RaiseEventMsg& m);
Packet Encode(const RpcMsg& m);
Packet Encode(const StreamsMsg& m);
Packet Encode(const WelcomeMsg& m);
Packet Encode(const RefusedMsg& m);
Packet Encode(MessageType type, const PongMsg& m);  // Pong; RegionPong reuses RegionPingMsg
// Has a name of its own because the Encode overload for RegionPingMsg already stands for the ping.
Packet EncodeRegionPong(const RegionPingMsg& m);
Packet Encode(const StatsMsg& m);
Packet Encode(const OperationFailedMsg& m);
Packet Encode(const JoinedRoomMsg& m);
Packet Encode(const PlayerJoinedMsg& m);
Packet Encode(const PlayerLeftMsg& m);
Packet Encode(const MasterChangedMsg& m);
Packet Encode(const RoomChangedMsg& m);
Packet Encode(const EventMsg& m);
Packet Encode(const RpcCallMsg& m);
Packet Encode(const StreamBatchMsg& m);
Packet Encode(const NumbersChangedMsg& m);

// The overload follows from the struct and not from the packet, so the caller must choose the
// struct by the header's type. After false the struct may be partly filled.
bool Decode(WireReader& r, HelloMsg& m);
bool Decode(WireReader& r, PingMsg& m);
bool Decode(WireReader& r, RegionPingMsg& m);
bool Decode(WireReader& r, RegionMsg& m);
bool Decode(WireReader& r, NicknameMsg& m);
bool Decode(WireReader& r, JoinRandomMsg& m);
bool Decode(WireReader& r, CreateRoomMsg& m);
bool Decode(WireReader& r, RoomNameMsg& m);
bool Decode(WireReader& r, LeaveRoomMsg& m);
bool Decode(WireReader& r, PropertiesMsg& m);
bool Decode(WireReader& r, RoomFlagsMsg& m);
bool Decode(WireReader& r, PlayerPropertiesMsg& m);
bool Decode(WireReader& r, RaiseEventMsg& m);
bool Decode(WireReader& r, RpcMsg& m);
bool Decode(WireReader& r, StreamsMsg& m);
bool Decode(WireReader& r, WelcomeMsg& m);
bool Decode(WireReader& r, RefusedMsg& m);
bool Decode(WireReader& r, PongMsg& m);
bool Decode(WireReader& r, StatsMsg& m);
bool Decode(WireReader& r, OperationFailedMsg& m);
bool Decode(WireReader& r, JoinedRoomMsg& m);
bool Decode(WireReader& r, PlayerJoinedMsg& m);
bool Decode(WireReader& r, PlayerLeftMsg& m);
bool Decode(WireReader& r, MasterChangedMsg& m);
bool Decode(WireReader& r, RoomChangedMsg& m);
bool Decode(WireReader& r, EventMsg& m);
bool Decode(WireReader& r, RpcCallMsg& m);
bool Decode(WireReader& r, StreamBatchMsg& m);
bool Decode(WireReader& r, NumbersChangedMsg& m);

}  // namespace platform::rooms
