#pragma once
// RoomServer: the room service in one process, over ENet (platform/rooms/RoomProtocol.h).
//
// It answers the handshake (application id and game version must match; a rejoin
// token names the user across connections), pings with its clock, the region list
// (each region with its own rooms and a settable fake ping added to its answers) and
// the application's statistics; it runs matchmaking (join a random room, filling the
// fullest open visible one first, or create one; create by name, refusing a
// duplicate; join by name, hidden rooms included, refusing missing, full or closed
// ones; rejoin as the inactive actor left behind) and the rooms themselves (Room.h).
//
// It enforces who may do what: every relayed event, call and stream carries the
// sender the server saw; room properties and the visible and open flags only from
// the master; player properties only for oneself; the master-only event codes only
// from the master; network object ids only in the sender's range, and streams and
// calls only from the object's owner; values of the allowed kinds, finite, within
// the size caps; rate limits on operations, streams and failed joins by name. A
// refused operation is answered to its sender alone; the others see nothing of it.
//
// Single-threaded: Service() runs the loop's step on the thread that owns the
// server. Post() is the one thread-safe entry (the standard-input commands and the
// tests' fault injection use it).

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/rooms/RoomMessages.h"
#include "tools/roomserver/Room.h"
#include "tools/roomserver/RoomServerConfig.h"
#include "tools/roomserver/TokenBucket.h"

struct _ENetHost;
struct _ENetPeer;

namespace roomserver {

class RoomServer {
 public:
  using LogSink = std::function<void(const std::string&)>;

  explicit RoomServer(RoomServerConfig config);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds the socket; false (logged) when the address or port is not available.
  bool Start();
  // The port listened on (the chosen one when the configuration asked for 0).
  std::uint16_t Port() const { return port_; }
  // One step: waits up to timeoutMs for traffic, handles it, runs the timers and the
  // posted commands.
  void Service(int timeoutMs);
  // Steps until stop is set or a shutdown command ran.
  void Run(const std::atomic<bool>& stop);
  bool IsShutDown() const { return shutDown_; }

  // Queues an administration command for the server's thread:
  //   drop ROOM ACTOR SECONDS   the actor's connection is cut at once and the user
  //                             cannot connect again for SECONDS (its place waits)
  //   kick ROOM ACTOR           the actor is removed for good and disconnected
  //   fakeping REGION MS        sets a region's fake ping
  //   stats                     logs the application's statistics
  //   shutdown                  disconnects everyone and stops
  void Post(std::string command);
  // Runs a command now (the server's thread); false with a logged reason when it is unknown.
  bool Execute(const std::string& command);

  void SetLogSink(LogSink sink) { log_ = std::move(sink); }

  // ---- inspection (the server's thread) ----
  std::size_t RoomCount() const { return rooms_.size(); }
  std::size_t ConnectionCount() const;
  const Room* FindRoom(const std::string& region, const std::string& name) const;
  std::uint32_t NowMs() const;

 private:
  struct FailedJoins {
    int count = 0;
    std::uint32_t windowStartMs = 0;
    std::uint32_t blockedUntilMs = 0;
  };
  struct Connection {
    std::uint32_t id = 0;
    _ENetPeer* peer = nullptr;
    bool authenticated = false;
    std::string user;  // the rejoin token
    std::string nickname;
    std::string region;
    std::string roomKey;  // region + '/' + room name while in a room
    int actor = 0;
    TokenBucket operations, streams;
    TokenBucket notices{5.0, 20.0};
    FailedJoins failedJoins;
  };
  struct Delayed {
    std::uint32_t dueMs;
    std::uint32_t connection;
    platform::rooms::Packet packet;
    bool reliable;
  };

  void Log(const std::string& line) const;
  void LogRoom(const Room& room, const std::string& what) const;
  Connection* Find(std::uint32_t id);
  Connection* FindByUser(const std::string& user);
  Room* RoomOf(const Connection& c);
  static std::string Key(const std::string& region, const std::string& name) { return region + '/' + name; }
  Room* FindRoomByName(const std::string& name);

  void Send(Connection& c, const platform::rooms::Packet& packet, bool reliable);
  void SendLater(Connection& c, platform::rooms::Packet packet, bool reliable, int delayMs);
  // To every active actor of the room but `except` (0: everyone).
  void Broadcast(Room& room, const platform::rooms::Packet& packet, bool reliable, int except);
  void Refuse(Connection& c, platform::rooms::RefusalCode code);
  void Fail(Connection& c, platform::rooms::MessageType op, platform::rooms::RoomErrorCode code);
  // A refusal the sender hears, a few a second at most (floods stay quiet).
  void Notice(Connection& c, platform::rooms::MessageType op, platform::rooms::RoomErrorCode code);

  void OnConnect(_ENetPeer* peer);
  void OnReceive(Connection& c, const std::uint8_t* data, std::size_t size, std::uint8_t channel);
  void OnLost(Connection& c);
  void HandleHello(Connection& c, const platform::rooms::HelloMsg& m);
  void HandleJoinRandom(Connection& c, const platform::rooms::JoinRandomMsg& m);
  void HandleCreate(Connection& c, const platform::rooms::CreateRoomMsg& m);
  void HandleJoin(Connection& c, const std::string& name, bool rejoin);
  void HandleLeave(Connection& c, bool becomeInactive, bool notifyLeaver);
  void HandleRoomProperties(Connection& c, const platform::rooms::PropertiesMsg& m);
  void HandleRoomFlags(Connection& c, const platform::rooms::RoomFlagsMsg& m);
  void HandlePlayerProperties(Connection& c, const platform::rooms::PlayerPropertiesMsg& m);
  void HandleEvent(Connection& c, const platform::rooms::RaiseEventMsg& m);
  void HandleRpc(Connection& c, const platform::rooms::RpcMsg& m);
  void HandleStreams(Connection& c, platform::rooms::StreamsMsg& m);
  bool FailedJoinBlocked(Connection& c);
  void CountFailedJoin(Connection& c);

  Room& CreateRoom(const std::string& region, const std::string& name, const platform::rooms::RoomOptions& options);
  void Enter(Connection& c, Room& room, bool created);
  void Reenter(Connection& c, Room& room, Room::Actor& actor);
  void ReplayCache(Connection& c, Room& room);
  void AfterActorGone(Room& room, bool numbersChanged, bool wasMaster);
  void RemoveRoomIfEmpty(Room& room);
  void Tick();
  std::string NewToken();
  std::string NewRoomName(const std::string& region);

  RoomServerConfig config_;
  LogSink log_;
  _ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  bool shutDown_ = false;
  long long epochNs_ = 0;
  std::uint32_t nextConnection_ = 1;
  std::uint64_t nextRoomOrder_ = 1;
  std::map<std::uint32_t, Connection> connections_;
  std::map<std::string, std::unique_ptr<Room>> rooms_;  // by region + '/' + name
  std::map<std::string, std::uint32_t> bannedUntil_;    // user -> time
  std::deque<Delayed> delayed_;
  std::uint32_t lastTickMs_ = 0;

  std::mutex postedMutex_;
  std::vector<std::string> posted_;
};

}  // namespace roomserver
