#pragma once
// RoomClient: the game's client of the room service (tools/roomserver) over ENet.
// It is pumped by its owner once per frame (Service) on one thread, and reports
// through a RoomClientListener from inside Service.
//
//   RoomClient client;
//   client.SetListener(&listener);
//   client.Connect({.host = "127.0.0.1", .port = 5055, .appId = "...", .gameVersion = "1.0"});
//   every frame: client.Service();
//
// Connecting: the transport comes up (OnConnected), the handshake names the
// application and the game version (the server refuses another), and a region is
// taken: the fixed one of the settings, the preferred one when set, or else the one
// with the lowest measured ping (OnRegionListReceived). Then the client is ready
// (OnConnectedToMaster) for matchmaking: join a random room or create one, create or
// join a room by name, rejoin a room as the inactive player it left behind.
//
// In a room it sends room events (optionally kept in the room's cache), remote calls
// on network objects, state streams (unreliable) and property changes; the server
// checks each and relays it to the others stamped with the sender and its clock.
// Changes of properties take effect when the server confirms them. Incoming messages
// can be held (SetDispatchPaused) and are then delivered in their order once
// resumed; streams arriving meanwhile are dropped, being stale by then.
//
// The handshake's rejoin token is kept for the client's lifetime, so Reconnect and
// ReconnectAndRejoin come back as the same user and, within the room's time-out, as
// the same actor with its player number and properties.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/rooms/DisconnectCause.h"
#include "platform/rooms/RoomClientListener.h"
#include "platform/rooms/RoomInfo.h"
#include "platform/rooms/RoomMessages.h"

struct _ENetHost;
struct _ENetPeer;

namespace platform::rooms {

enum class ClientState : int {
  Disconnected = 0,
  Connecting = 1,       // transport being set up
  Authenticating = 2,   // handshake sent
  SelectingRegion = 3,  // measuring the regions or waiting for the server's answer
  ConnectedToMaster = 4,
  Joining = 5,
  Joined = 6,
  Leaving = 7,
  Disconnecting = 8,
};

const char* ClientStateName(ClientState state);

struct ClientSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5055;
  std::string appId;
  std::string gameVersion;
  std::string fixedRegion;       // empty: the preferred region, else the best measured one
  std::uint32_t timeoutMs = 10000;        // silence after which the connection counts as lost
  std::uint32_t connectTimeoutMs = 5000;  // transport and handshake
  std::uint32_t pingIntervalMs = 1000;
};

class RoomClient {
 public:
  enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };
  using Logger = std::function<void(LogLevel, const std::string&)>;

  RoomClient();
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  void SetListener(RoomClientListener* listener) { listener_ = listener; }
  void SetLogger(Logger logger) { logger_ = std::move(logger); }

  // ---- connection ----

  // Starts connecting; false (logged) when already connected or the address is bad.
  bool Connect(const ClientSettings& settings);
  // Ends the connection; OnDisconnected follows with the client's own cause.
  void Disconnect(DisconnectCause cause = DisconnectCause::DisconnectByClientLogic);
  // Ends the connection at once, telling the server, and reports it (the application quits).
  void DisconnectNow(DisconnectCause cause);
  // Connects again with the last settings and the same rejoin token.
  bool Reconnect();
  // Reconnect, then rejoin the last room as the inactive player left there.
  bool ReconnectAndRejoin();
  // Pumps the transport, sends the pings and delivers what arrived. Call once per frame.
  void Service();

  ClientState State() const { return state_; }
  // The transport is up (from the handshake on).
  bool IsConnected() const;
  // Ready for operations: on a region's master or in a room.
  bool IsConnectedAndReady() const { return state_ == ClientState::ConnectedToMaster || state_ == ClientState::Joined; }
  bool InRoom() const { return state_ == ClientState::Joined; }
  const ClientSettings& Settings() const { return settings_; }
  // Changes the fixed region of later connections.
  void SetFixedRegion(std::string region) { settings_.fixedRegion = std::move(region); }
  // The region connected to; empty before one is chosen.
  const std::string& CloudRegion() const { return region_; }
  const std::vector<std::string>& EnabledRegions() const { return regions_; }
  // Measured round trips per region, in milliseconds.
  const std::map<std::string, int>& RegionPings() const { return regionPings_; }
  // The region with the lowest measured ping, or empty.
  std::string BestRegion() const;
  // The region taken when none is fixed, without measuring (empty: measure).
  void SetPreferredRegion(std::string region) { preferredRegion_ = std::move(region); }
  // Last measured round trip to the server, milliseconds.
  int RoundTripTimeMs() const { return rtt_; }
  // The server's clock now, estimated from the pings.
  std::uint32_t ServerTimeMs() const;
  // Players online, rooms in use (whole application), answered by RequestStats.
  const StatsMsg& AppStats() const { return stats_; }
  void RequestStats();

  const std::string& Nickname() const { return nickname_; }
  // Sent at once when connected, else with the next handshake.
  void SetNickname(const std::string& nickname);

  // ---- matchmaking ----

  bool OpJoinRandomOrCreateRoom(const RoomOptions& options);
  bool OpCreateRoom(const std::string& name, const RoomOptions& options);
  bool OpJoinRoom(const std::string& name);
  bool OpRejoinRoom(const std::string& name);
  // Leaves the room; as an inactive player (may come back within the time-out) when set.
  bool OpLeaveRoom(bool becomeInactive);

  // ---- in a room ----

  const RoomInfo* CurrentRoom() const { return InRoom() ? &room_ : nullptr; }
  int LocalActor() const { return InRoom() ? localActor_ : 0; }
  const RoomPlayer* LocalPlayer() const { return InRoom() ? room_.Player(localActor_) : nullptr; }
  bool IsMasterClient() const { return InRoom() && room_.masterActor == localActor_; }
  // The last room joined (kept across disconnects for a rejoin).
  const std::string& LastRoomName() const { return lastRoomName_; }
  // The room was entered again as the inactive player left there (not as a new one).
  bool Rejoined() const { return rejoined_; }

  bool OpSetRoomProperties(const RoomTable& properties);
  bool OpSetRoomFlags(std::optional<bool> visible, std::optional<bool> open);
  bool OpSetPlayerProperties(const RoomTable& properties);
  // To every other player, reliably; kept in the room's cache for later joiners when set.
  bool OpRaiseEvent(std::uint8_t code, const RoomArray& payload, bool addToCache);
  // A remote call on a network object, to every other player, not cached.
  bool SendRpc(std::int32_t viewId, const std::string& method, const RoomArray& args);
  // State streams of this client's network objects, unreliable, in as few packets as the cap allows.
  bool SendStreams(const std::vector<StreamEntry>& entries);
  // Puts what was sent on the wire now rather than at the next Service.
  void Flush();

  // A free network object id in the local actor's range; false outside a room or
  // when all are taken.
  bool AllocateViewId(std::int32_t& viewId);
  void ReleaseViewId(std::int32_t viewId);

  // Holds incoming messages (they wait, in order) while set.
  void SetDispatchPaused(bool paused) { dispatchPaused_ = paused; }
  bool DispatchPaused() const { return dispatchPaused_; }

  // Bytes of UDP payload sent and received since the client was made.
  std::uint64_t BytesSent() const { return bytesSent_; }
  std::uint64_t BytesReceived() const { return bytesReceived_; }

 private:
  struct Inbound {
    std::vector<std::uint8_t> bytes;
    bool stream = false;
  };

  std::uint32_t NowMs() const;
  void Log(LogLevel level, const std::string& message) const;
  bool Send(const Packet& packet, bool reliable);
  bool RequireRoom(const char* operation) const;
  // Sends a join or create when ready for matchmaking.
  bool Matchmake(const char* operation, const Packet& packet);
  void StartTransport();
  void CloseTransport();
  void Dropped(DisconnectCause cause);
  void Deliver();
  void Handle(const std::vector<std::uint8_t>& bytes);
  void HandleWelcome(const WelcomeMsg& m);
  void ChooseRegion();
  void RegionChosen(const std::string& region);
  void HandleJoined(JoinedRoomMsg& m);
  void LeftRoom();
  void UpdateClock(std::uint32_t clientTime, std::uint32_t serverTime);
  RoomPlayer FromInfo(const PlayerInfo& info) const;

  RoomClientListener* listener_ = nullptr;
  Logger logger_;
  ClientSettings settings_;
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  ClientState state_ = ClientState::Disconnected;
  std::uint32_t connectStartedMs_ = 0;
  std::uint32_t lastPingMs_ = 0;
  std::uint32_t regionPingStartedMs_ = 0;
  std::optional<DisconnectCause> pendingCause_;
  std::optional<RefusalCode> refusal_;

  std::string token_;
  std::string nickname_;
  std::string region_;
  std::string preferredRegion_;
  std::vector<std::string> regions_;
  std::map<std::string, int> regionPings_;
  std::string rejoinRoom_;  // rejoin this room once ready
  std::string lastRoomName_;

  int rtt_ = 0;
  long long serverOffsetMs_ = 0;
  bool haveClock_ = false;
  StatsMsg stats_;

  RoomInfo room_;
  int localActor_ = 0;
  bool rejoined_ = false;
  std::set<std::int32_t> usedViewIds_;

  bool dispatchPaused_ = false;
  std::deque<Inbound> inbound_;
  std::uint64_t bytesSent_ = 0, bytesReceived_ = 0;
  long long epochNs_ = 0;
};

}  // namespace platform::rooms
