/*
 * Relays messages between the players of many rooms over ENet, from a single loop. Service runs
 * the posted commands, then the network events, then Tick, and flushes what they queued. A client
 * must say hello first; after that OnReceive decodes each packet by type and a handler checks it,
 * changes the Room and answers through Send or Broadcast. A connection points to its room by
 * roomKey and actor, and the actor points back by connection id, so both sides must change
 * together. Only posted_ is locked; the rest belongs to the thread that calls Service.
 */
#include "tools/roomserver/RoomServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>

#include <enet/enet.h>

#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/WireReader.h"

namespace roomserver {

using namespace platform::rooms;

namespace {

// Room events use codes 1..199.
constexpr std::uint8_t kMaxEventCode = 199;

// ASCII letters, digits and underscores only, whatever the locale: "Move_2" passes, "Move 2" and
// an empty name do not.
bool IsMethodName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The peer carries the connection's id, not a pointer to it, so an event for a connection already
// erased finds nothing instead of reaching freed memory. A null data pointer reads as id 0.
std::uintptr_t IdOf(ENetPeer* peer) { return reinterpret_cast<std::uintptr_t>(peer->data); }

template <typename Msg>
bool Read(WireReader& r, Msg& m) {
  return Decode(r, m);
}

}  // namespace

RoomServer::RoomServer(RoomServerConfig config) : config_(std::move(config)) {
  // NowMs counts from this moment. The steady clock is used because it does not jump when the
  // system time is set.
  epochNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count();
  log_ = [](const std::string& line) {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  };
}

// Destroying the host resets its peers without telling the clients; the shutdown command is what
// sends them a disconnect.
RoomServer::~RoomServer() {
  if (host_) enet_host_destroy(host_);
}

std::uint32_t RoomServer::NowMs() const {
  const long long now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // Whole milliseconds, so 1234567890 ns gives 1234. The 32-bit value wraps after about 49.7 days,
  // which is why times are compared by their difference and not directly.
  return static_cast<std::uint32_t>((now - epochNs_) / 1000000);
}

void RoomServer::Log(const std::string& line) const {
  if (log_) log_(line);
}

void RoomServer::LogRoom(const Room& room, const std::string& what) const {
  Log("room " + room.Region() + "/" + room.Name() + ": " + what);
}

bool RoomServer::Start() {
  if (!EnetLibrary::Start()) {
    Log("roomserver: the network library could not start");
    return false;
  }
  ENetAddress address{};
  // A numeric address is tried first; only when that fails is the text looked up as a host name.
  if (enet_address_set_host_ip(&address, config_.bindAddress.c_str()) != 0 &&
      enet_address_set_host(&address, config_.bindAddress.c_str()) != 0) {
    Log("roomserver: bad bind address " + config_.bindAddress);
    return false;
  }
  address.port = config_.port;
  // The two zeros leave the bandwidth unlimited in both directions.
  host_ = enet_host_create(&address, config_.maxConnections, kChannelCount, 0, 0);
  if (!host_) {
    Log("roomserver: cannot listen on " + config_.bindAddress + ":" + std::to_string(config_.port));
    return false;
  }
  // ENet applies this limit both to packets it receives and to those given to enet_peer_send.
  host_->maximumPacketSize = kMaxReliablePacket;
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  // Read back from the socket because a configured port of 0 lets the system choose one.
  port_ = bound.port;
  Log("roomserver: listening on " + config_.bindAddress + ":" + std::to_string(port_));
  return true;
}

std::size_t RoomServer::ConnectionCount() const { return connections_.size(); }

const Room* RoomServer::FindRoom(const std::string& region, const std::string& name) const {
  auto it = rooms_.find(Key(region, name));
  return it == rooms_.end() ? nullptr : it->second.get();
}

// Commands name a room without its region, so this searches them all and takes the first match in
// map order.
Room* RoomServer::FindRoomByName(const std::string& name) {
  for (auto& [key, room] : rooms_) {
    if (room->Name() == name) return room.get();
  }
  return nullptr;
}

RoomServer::Connection* RoomServer::Find(std::uint32_t id) {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : &it->second;
}

RoomServer::Connection* RoomServer::FindByUser(const std::string& user) {
  for (auto& [id, c] : connections_) {
    if (c.authenticated && c.user == user) return &c;
  }
  return nullptr;
}

// The room is looked up by key on each call, so a connection whose room has been removed gets null
// and not a dangling pointer.
Room* RoomServer::RoomOf(const Connection& c) {
  if (c.roomKey.empty()) return nullptr;
  auto it = rooms_.find(c.roomKey);
  return it == rooms_.end() ? nullptr : it->second.get();
}

// Four words of eight hex digits, padded with zeros (0x1f becomes 0000001f), always give 32
// characters. HandleHello relies on that length.
std::string RoomServer::NewToken() {
  std::random_device device;
  std::ostringstream out;
  out << std::hex;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t word = device();
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", word);
    out << buf;
  }
  return out.str();
}

std::string RoomServer::NewRoomName(const std::string& region) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::random_device device;
  for (;;) {
    std::string name = "R";
    std::uint32_t word = device();
    // The lowest four bits come first: the word 0x1A gives the name RA1000000. A name already used
    // in the region is drawn again.
    for (int i = 0; i < 8; ++i, word >>= 4) name += kDigits[word & 15];
    if (!FindRoom(region, name)) return name;
  }
}

// ---- sending ----

void RoomServer::Send(Connection& c, const Packet& packet, bool reliable) {
  if (!c.peer) return;
  ENetPacket* p = enet_packet_create(packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  // ENet takes over the packet only when the send succeeds; after a failure it is still ours and
  // has to be destroyed here.
  if (p && enet_peer_send(c.peer, reliable ? kReliableChannel : kStreamChannel, p) != 0) enet_packet_destroy(p);
}

void RoomServer::SendLater(Connection& c, Packet packet, bool reliable, int delayMs) {
  if (delayMs <= 0) {
    Send(c, packet, reliable);
    return;
  }
  // The connection's id is stored, not a reference, since the client may be gone when the packet
  // falls due; Tick then drops it.
  delayed_.push_back({NowMs() + static_cast<std::uint32_t>(delayMs), c.id, std::move(packet), reliable});
}

// One ENet packet is shared by all receivers and freed by ENet when the last of them is done with
// it. It is created at the first receiver, so a room with nobody to reach costs nothing. Actor
// numbers start at 1, so an except of 0 leaves nobody out.
void RoomServer::Broadcast(Room& room, const Packet& packet, bool reliable, int except) {
  ENetPacket* p = nullptr;
  for (const auto& [n, actor] : room.Actors()) {
    if (!actor.active || n == except) continue;
    Connection* c = Find(actor.connection);
    if (!c || !c->peer) continue;
    if (!p) p = enet_packet_create(packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!p) return;
    enet_peer_send(c->peer, reliable ? kReliableChannel : kStreamChannel, p);
  }
  // A count of 0 means that no peer took the packet, so ENet will not free it.
  if (p && p->referenceCount == 0) enet_packet_destroy(p);
}

// The message is queued before the disconnect, and enet_peer_disconnect_later waits until queued
// packets have gone out, so the client can read why. The connection's record stays until the
// disconnect event arrives.
void RoomServer::Refuse(Connection& c, RefusalCode code) {
  Log("connection " + std::to_string(c.id) + " refused: " + RefusalText(code));
  Send(c, Encode(RefusedMsg{code, RefusalText(code)}), true);
  if (c.peer) enet_peer_disconnect_later(c.peer, static_cast<enet_uint32>(code));
}

void RoomServer::Fail(Connection& c, MessageType op, RoomErrorCode code) {
  Send(c, Encode(OperationFailedMsg{op, code, ErrorText(code)}), true);
}

// Like Fail, but limited by the connection's notices budget, so a client that sends a flood of bad
// packets does not cause a flood of answers and log lines. Once the budget is used up the packet
// is refused in silence.
void RoomServer::Notice(Connection& c, MessageType op, RoomErrorCode code) {
  if (!c.notices.Take(NowMs())) return;
  Log("connection " + std::to_string(c.id) + " (actor " + std::to_string(c.actor) + ") refused: " + ErrorText(code));
  Fail(c, op, code);
}

// ---- the loop ----

void RoomServer::Post(std::string command) {
  // The lock lets another thread queue a command while the loop runs; Service carries it out on
  // its next pass.
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(command));
}

void RoomServer::Run(const std::atomic<bool>& stop) {
  while (!stop.load() && !shutDown_) Service(5);
}

void RoomServer::Service(int timeoutMs) {
  if (!host_ || shutDown_) return;
  std::vector<std::string> commands;
  {
    std::lock_guard lock(postedMutex_);
    // Swapped out under the lock and run without it, so Post waits only for the swap and not for a
    // command to finish.
    commands.swap(posted_);
  }
  for (const std::string& command : commands) {
    Execute(command);
    // Commands queued behind a shutdown are dropped.
    if (shutDown_) return;
  }
  ENetEvent event;
  int wait = timeoutMs;
  while (host_ && enet_host_service(host_, &event, static_cast<enet_uint32>(std::max(0, wait))) > 0) {
    // Only the first call may wait; the following ones just drain what has already arrived, so
    // Tick is not held up by further waiting.
    wait = 0;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: OnConnect(event.peer); break;
      case ENET_EVENT_TYPE_RECEIVE: {
        if (Connection* c = Find(static_cast<std::uint32_t>(IdOf(event.peer)))) {
          OnReceive(*c, event.packet->data, event.packet->dataLength, event.channelID);
        }
        // A received packet belongs to the receiver and is destroyed even when its connection is
        // no longer known.
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        if (Connection* c = Find(static_cast<std::uint32_t>(IdOf(event.peer)))) {
          // ENet has already reset this peer, so nothing may be sent through it while OnLost tells
          // the room.
          c->peer = nullptr;
          OnLost(*c);
        }
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  Tick();
  // Sends what the handlers and Tick have queued now, not at the next service call.
  if (host_) enet_host_flush(host_);
}

void RoomServer::Tick() {
  const std::uint32_t now = NowMs();
  while (!delayed_.empty()) {
    // Delays differ per region: send whatever is due, keep the rest in order.
    auto due = std::find_if(delayed_.begin(), delayed_.end(),
                            [now](const Delayed& d) { return static_cast<std::int32_t>(now - d.dueMs) >= 0; });
    if (due == delayed_.end()) break;
    if (Connection* c = Find(due->connection)) Send(*c, due->packet, due->reliable);
    delayed_.erase(due);
  }
  // Delayed packets are checked on every pass; bans and player time-outs only about every 100 ms.
  if (now - lastTickMs_ < 100) return;
  lastTickMs_ = now;
  std::erase_if(bannedUntil_, [now](const auto& entry) { return static_cast<std::int32_t>(now - entry.second) >= 0; });
  // Pointers are collected first because RemoveRoomIfEmpty erases from rooms_, which would break a
  // loop running over it.
  std::vector<Room*> all;
  for (auto& [key, room] : rooms_) all.push_back(room.get());
  for (Room* room : all) {
    for (int actor : room->Expired(now, config_.playerTtlMs)) {
      // Read before Remove, which clears the master when it is this actor.
      const bool wasMaster = room->Master() == actor;
      const bool renumbered = room->Remove(actor);
      LogRoom(*room, "actor " + std::to_string(actor) + " timed out and left");
      // The false marks the actor as gone for good; when it became inactive, HandleLeave sent the
      // same message with true.
      Broadcast(*room, Encode(PlayerLeftMsg{actor, false}), true, 0);
      AfterActorGone(*room, renumbered, wasMaster);
    }
    RemoveRoomIfEmpty(*room);
  }
}

// ---- connections ----

void RoomServer::OnConnect(ENetPeer* peer) {
  Connection c;
  c.id = nextConnection_++;
  c.peer = peer;
  // Each connection gets its own budgets, so one busy client does not use up another's.
  c.operations = TokenBucket(config_.operationsPerSecond, config_.operationsBurst);
  c.streams = TokenBucket(config_.streamsPerSecond, config_.streamsBurst);
  peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.id));
  // With the minimum and maximum equal, the time without an acknowledgement alone decides when the
  // peer is lost; the limit of 32 has no effect.
  enet_peer_timeout(peer, 32, config_.peerTimeoutMs, config_.peerTimeoutMs);
  connections_[c.id] = std::move(c);
}

// The actor leaves as inactive, so with a player time-out set it can be rejoined. The connection's
// record is erased at the end: callers must not touch c after this returns.
void RoomServer::OnLost(Connection& c) {
  const std::uint32_t id = c.id;
  if (RoomOf(c)) HandleLeave(c, true, false);
  if (Connection* still = Find(id)) {
    if (still->authenticated) Log("connection " + std::to_string(id) + " closed");
    connections_.erase(id);
  }
}

void RoomServer::OnReceive(Connection& c, const std::uint8_t* data, std::size_t size, std::uint8_t channel) {
  const bool stream = channel == kStreamChannel;
  // The header is not read yet, so the type is unknown and the notice names Streams for both
  // channels.
  if (size > (stream ? kMaxStreamPacket : kMaxReliablePacket)) {
    Notice(c, MessageType::Streams, RoomErrorCode::BadPayload);
    return;
  }
  WireReader r(data, size);
  MessageType type;
  if (!r.Header(type)) {
    // Before the hello an unreadable header ends the connection; afterwards the packet is just
    // ignored.
    if (!c.authenticated) Refuse(c, RefusalCode::BadHandshake);
    return;
  }
  if (!c.authenticated) {
    HelloMsg hello;
    if (type != MessageType::Hello || !Read(r, hello)) {
      Refuse(c, RefusalCode::BadHandshake);
      return;
    }
    HandleHello(c, hello);
    return;
  }
  // Streams and pings have their own budget; everything else counts as an operation.
  const std::uint32_t now = NowMs();
  if (type == MessageType::Streams) {
    if (!c.streams.Take(now)) return Notice(c, type, RoomErrorCode::RateLimited);
  } else if (type != MessageType::Ping && !c.operations.Take(now)) {
    return Notice(c, type, RoomErrorCode::RateLimited);
  }
  // Captures the type, so the sender learns which of its operations was refused.
  auto bad = [&] { Notice(c, type, RoomErrorCode::BadPayload); };
  // The body decoded whole, or refused to the sender.
  auto decode = [&](auto& m) {
    if (Read(r, m)) return true;
    bad();
    return false;
  };
  switch (type) {
    case MessageType::Ping: {
      PingMsg m;
      if (!decode(m)) break;
      const RegionConfig* region = config_.Region(c.region);
      // The server time is taken when the ping is handled, not when the delayed pong leaves. Only
      // the answer is held back, so a fake ping of 80 adds at least 80 ms to the round trip the
      // client measures.
      SendLater(c, Encode(MessageType::Pong, PongMsg{m.clientTime, NowMs()}), false, region ? region->fakePingMs : 0);
      break;
    }
    case MessageType::RegionPing: {
      RegionPingMsg m;
      if (!decode(m)) break;
      if (const RegionConfig* region = config_.Region(m.region)) SendLater(c, EncodeRegionPong(m), true, region->fakePingMs);
      break;
    }
    case MessageType::SelectRegion: {
      RegionMsg m;
      if (!decode(m)) break;
      if (RoomOf(c)) return Fail(c, type, RoomErrorCode::AlreadyInRoom);
      if (!config_.Region(m.region)) return Refuse(c, RefusalCode::UnknownRegion);
      c.region = m.region;
      Send(c, Encode(MessageType::RegionSelected, m), true);
      break;
    }
    case MessageType::SetNickname: {
      NicknameMsg m;
      if (!decode(m)) break;
      c.nickname = CleanNickname(m.nickname);
      if (Room* room = RoomOf(c)) {
        // The actor holds its own copy of the name, used for the player lists sent to later
        // joiners. Players already in the room get no message about the change.
        if (Room::Actor* actor = room->FindActor(c.actor)) actor->nickname = c.nickname;
      }
      break;
    }
    case MessageType::GetStats: {
      StatsMsg stats;
      for (const auto& [id, conn] : connections_) {
        if (conn.authenticated) ++stats.playersOnline;
        if (!conn.roomKey.empty()) ++stats.playersInRooms;
      }
      stats.rooms = static_cast<std::uint32_t>(rooms_.size());
      Send(c, Encode(stats), true);
      break;
    }
    case MessageType::JoinRandomOrCreate: {
      JoinRandomMsg m;
      if (decode(m)) HandleJoinRandom(c, m);
      break;
    }
    case MessageType::CreateRoom: {
      CreateRoomMsg m;
      if (decode(m)) HandleCreate(c, m);
      break;
    }
    case MessageType::JoinRoom:
    case MessageType::RejoinRoom: {
      RoomNameMsg m;
      // Both requests carry just a name and share one handler; the flag matters only when the user
      // has no place in the room.
      if (decode(m)) HandleJoin(c, m.name, type == MessageType::RejoinRoom);
      break;
    }
    case MessageType::LeaveRoom: {
      LeaveRoomMsg m;
      if (!decode(m)) break;
      if (!RoomOf(c)) return Fail(c, type, RoomErrorCode::NotInRoom);
      HandleLeave(c, m.becomeInactive, true);
      break;
    }
    case MessageType::SetRoomProperties: {
      PropertiesMsg m;
      if (decode(m)) HandleRoomProperties(c, m);
      break;
    }
    case MessageType::SetRoomFlags: {
      RoomFlagsMsg m;
      if (decode(m)) HandleRoomFlags(c, m);
      break;
    }
    case MessageType::SetPlayerProperties: {
      PlayerPropertiesMsg m;
      if (decode(m)) HandlePlayerProperties(c, m);
      break;
    }
    case MessageType::RaiseEvent: {
      RaiseEventMsg m;
      if (decode(m)) HandleEvent(c, m);
      break;
    }
    case MessageType::Rpc: {
      RpcMsg m;
      if (decode(m)) HandleRpc(c, m);
      break;
    }
    case MessageType::Streams: {
      StreamsMsg m;
      if (decode(m)) HandleStreams(c, m);
      break;
    }
    // A second hello ends up here too, as does any type without a case above.
    default: bad(); break;
  }
}

void RoomServer::HandleHello(Connection& c, const HelloMsg& m) {
  if (m.appId != config_.appId) return Refuse(c, RefusalCode::WrongAppId);
  if (m.gameVersion != config_.gameVersion) return Refuse(c, RefusalCode::WrongVersion);
  // An empty region is accepted: the client can select one later, and until then the join and
  // create handlers answer NotReady.
  if (!m.region.empty() && !config_.Region(m.region)) return Refuse(c, RefusalCode::UnknownRegion);
  std::string user = m.token;
  if (!user.empty()) {
    auto ban = bannedUntil_.find(user);
    // The deadline was set by the drop command. The difference is negative while it lies ahead:
    // 2000 - 5000 is -3000, so the user is still turned away.
    if (ban != bannedUntil_.end() && static_cast<std::int32_t>(NowMs() - ban->second) < 0) {
      return Refuse(c, RefusalCode::TemporarilyUnavailable);
    }
    // The same user on an older connection: that one is stale (it has not noticed its loss yet).
    if (Connection* old = FindByUser(user); old && old->id != c.id) {
      Log("connection " + std::to_string(old->id) + " replaced by " + std::to_string(c.id));
      if (old->peer) {
        enet_peer_disconnect(old->peer, static_cast<enet_uint32>(RefusalCode::ReplacedByNewConnection));
        // Detaches the peer from the old id, so later events from it no longer lead to that
        // connection.
        old->peer->data = nullptr;
        old->peer = nullptr;
      }
      // Has to run before the token check below: it makes the old actor inactive but leaves it in
      // its room, so the user is still found there and keeps the token. With a player time-out of
      // 0 the actor is removed, and its token may be replaced.
      OnLost(*old);
    }
  }
  // Tokens are the server's own: an unknown one (from an earlier run) is replaced.
  bool known = false;
  if (!user.empty() && user.size() == 32) {
    // A token is known only while some room still holds an actor with it, active or not.
    for (const auto& [key, room] : rooms_) known = known || room->FindUser(user) != nullptr;
  }
  if (!known) user = NewToken();
  c.authenticated = true;
  c.user = user;
  c.nickname = CleanNickname(m.nickname);
  c.region = m.region;
  Log("connection " + std::to_string(c.id) + " hello" + (m.region.empty() ? "" : " in " + m.region));
  WelcomeMsg w;
  // The client presents this token in a later hello to get back to its place.
  w.token = user;
  w.serverTime = NowMs();
  w.region = c.region;
  for (const RegionConfig& r : config_.regions) w.regions.push_back(r.code);
  Send(c, Encode(w), true);
}

// ---- matchmaking ----

Room& RoomServer::CreateRoom(const std::string& region, const std::string& name, const RoomOptions& options) {
  // The rising order number marks the older room when HandleJoinRandom has to break a tie. The
  // assignment below would replace a room with the same key, so callers make sure first that the
  // name is free in the region.
  auto room = std::make_unique<Room>(region, name, options, nextRoomOrder_++);
  Room& ref = *room;
  rooms_[Key(region, name)] = std::move(room);
  return ref;
}

void RoomServer::HandleJoinRandom(Connection& c, const JoinRandomMsg& m) {
  const MessageType op = MessageType::JoinRandomOrCreate;
  if (c.region.empty()) return Fail(c, op, RoomErrorCode::NotReady);
  if (RoomOf(c)) return Fail(c, op, RoomErrorCode::AlreadyInRoom);
  Room* best = nullptr;
  for (auto& [key, room] : rooms_) {
    Room& r = *room;
    if (r.Region() != c.region || !r.Options().isVisible || !r.Options().isOpen || r.IsFull()) continue;
    // The fullest room with space wins, and the older one among equals: of rooms with 2, 3 and 4
    // of 4 places taken, the one with 3 is chosen. Inactive actors count as taken places.
    if (!best || r.TotalCount() > best->TotalCount() ||
        (r.TotalCount() == best->TotalCount() && r.Order() < best->Order())) {
      best = &r;
    }
  }
  if (best) return Enter(c, *best, false);
  Room& room = CreateRoom(c.region, NewRoomName(c.region), m.options);
  LogRoom(room, "created by connection " + std::to_string(c.id) + " (join random)");
  Enter(c, room, true);
}

void RoomServer::HandleCreate(Connection& c, const CreateRoomMsg& m) {
  const MessageType op = MessageType::CreateRoom;
  if (c.region.empty()) return Fail(c, op, RoomErrorCode::NotReady);
  if (RoomOf(c)) return Fail(c, op, RoomErrorCode::AlreadyInRoom);
  if (!IsValidRoomName(m.name)) return Fail(c, op, RoomErrorCode::InvalidName);
  // A room that holds only inactive actors still exists, so its name stays taken until the last of
  // them times out. A hidden room can be joined by anyone who gives its name, since HandleJoin
  // does not check visibility.
  if (FindRoom(c.region, m.name)) {
    Log("room " + c.region + "/" + m.name + ": create refused, it exists");
    return Fail(c, op, RoomErrorCode::RoomExists);
  }
  Room& room = CreateRoom(c.region, m.name, m.options);
  LogRoom(room, "created by connection " + std::to_string(c.id) + (m.options.isVisible ? "" : " (hidden)"));
  Enter(c, room, true);
}

bool RoomServer::FailedJoinBlocked(Connection& c) {
  return static_cast<std::int32_t>(NowMs() - c.failedJoins.blockedUntilMs) < 0;
}

void RoomServer::CountFailedJoin(Connection& c) {
  const std::uint32_t now = NowMs();
  FailedJoins& f = c.failedJoins;
  // The window starts with the first failure and is not extended by later ones; a failure after
  // its end starts a new one.
  if (f.count == 0 || now - f.windowStartMs > config_.failedJoinWindowMs) {
    f.count = 0;
    f.windowStartMs = now;
  }
  if (++f.count >= config_.maxFailedJoins) {
    f.blockedUntilMs = now + config_.failedJoinBlockMs;
    // Starts the count afresh, so after the block the client has its full number of tries again.
    f.count = 0;
    Log("connection " + std::to_string(c.id) + ": too many failed joins; blocked for a while");
  }
}

void RoomServer::HandleJoin(Connection& c, const std::string& name, bool rejoin) {
  const MessageType op = rejoin ? MessageType::RejoinRoom : MessageType::JoinRoom;
  if (c.region.empty()) return Fail(c, op, RoomErrorCode::NotReady);
  if (RoomOf(c)) return Fail(c, op, RoomErrorCode::AlreadyInRoom);
  if (FailedJoinBlocked(c)) return Fail(c, op, RoomErrorCode::TooManyFailedJoins);
  // Only failures that depend on the name or the room's state count towards the block; asking too
  // early or while already in a room does not.
  auto refuse = [&](RoomErrorCode code) {
    CountFailedJoin(c);
    Fail(c, op, code);
  };
  if (!IsValidRoomName(name)) return refuse(RoomErrorCode::InvalidName);
  auto it = rooms_.find(Key(c.region, name));
  if (it == rooms_.end()) return refuse(RoomErrorCode::RoomMissing);
  Room& room = *it->second;
  // A user that still holds an inactive place comes back to it, whichever way it asks.
  if (Room::Actor* own = room.FindUser(c.user)) {
    if (own->active) return Fail(c, op, RoomErrorCode::AlreadyInRoom);
    return Reenter(c, room, *own);
  }
  if (rejoin) return refuse(RoomErrorCode::NoRejoinSlot);
  if (!room.Options().isOpen) return refuse(RoomErrorCode::RoomClosed);
  if (room.IsFull()) return refuse(RoomErrorCode::RoomFull);
  Enter(c, room, false);
}

// Join checks neither the open flag nor the limit, so the caller must have done so. The actor is
// in the room before the answer is built, so the player list includes the newcomer.
void RoomServer::Enter(Connection& c, Room& room, bool created) {
  Room::Actor& actor = room.Join(c.user, c.nickname, c.id);
  c.roomKey = Key(room.Region(), room.Name());
  c.actor = actor.actorNumber;
  LogRoom(room, "actor " + std::to_string(actor.actorNumber) + " joined as player " +
                    std::to_string(actor.playerNumber) +
                    (room.Master() == actor.actorNumber ? " (master)" : ""));
  JoinedRoomMsg j;
  j.name = room.Name();
  j.options = room.Options();
  j.properties = room.Properties();
  j.localActor = actor.actorNumber;
  j.masterActor = room.Master();
  j.created = created;
  for (const auto& [n, a] : room.Actors()) j.players.push_back(room.InfoOf(a));
  Send(c, Encode(j), true);
  Broadcast(room, Encode(PlayerJoinedMsg{room.InfoOf(actor), false}), true, actor.actorNumber);
  // Sent after JoinedRoom on the same reliable channel, so the client knows the room and its
  // players before the cached events arrive. It needs c.actor, set above.
  ReplayCache(c, room);
}

void RoomServer::Reenter(Connection& c, Room& room, Room::Actor& actor) {
  room.Rejoin(actor.actorNumber, c.nickname, c.id);
  c.roomKey = Key(room.Region(), room.Name());
  c.actor = actor.actorNumber;
  // Runs after Rejoin so that the returning actor can be chosen. If everyone had dropped, the
  // master was 0 and it falls to this actor.
  const bool newMaster = room.ElectMaster();
  LogRoom(room, "actor " + std::to_string(actor.actorNumber) + " rejoined as player " +
                    std::to_string(actor.playerNumber));
  JoinedRoomMsg j;
  j.name = room.Name();
  j.options = room.Options();
  j.properties = room.Properties();
  j.localActor = actor.actorNumber;
  j.masterActor = room.Master();
  j.rejoined = true;
  for (const auto& [n, a] : room.Actors()) j.players.push_back(room.InfoOf(a));
  Send(c, Encode(j), true);
  Broadcast(room, Encode(PlayerJoinedMsg{room.InfoOf(actor), true}), true, actor.actorNumber);
  if (newMaster) {
    LogRoom(room, "master is now actor " + std::to_string(room.Master()));
    // The returning client is left out because its JoinedRoom message already names the new
    // master.
    Broadcast(room, Encode(MasterChangedMsg{room.Master()}), true, actor.actorNumber);
  }
  ReplayCache(c, room);
}

void RoomServer::ReplayCache(Connection& c, Room& room) {
  for (const Room::CachedEvent& e : room.Cache()) {
    // A rejoining actor has kept its number, so its own earlier events are recognised here and not
    // sent back to it.
    if (e.sender == c.actor) continue;
    EventMsg m;
    m.code = e.code;
    m.sender = e.sender;
    // The original time and sequence are kept, so the client can tell when the event was really
    // raised.
    m.serverTime = e.serverTime;
    m.sequence = e.sequence;
    m.fromCache = true;
    m.payload = e.payload;
    Send(c, Encode(m), true);
  }
}

void RoomServer::HandleLeave(Connection& c, bool becomeInactive, bool notifyLeaver) {
  Room* room = RoomOf(c);
  if (!room) return;
  const int actor = c.actor;
  // Read before the actor is removed, as Remove sets the master to 0.
  const bool wasMaster = room->Master() == actor;
  // With a player time-out of 0 nobody is kept as inactive, and every leave is final.
  const bool inactive = becomeInactive && config_.playerTtlMs > 0;
  bool renumbered = false;
  if (inactive) {
    room->Deactivate(actor, NowMs());
  } else {
    renumbered = room->Remove(actor);
  }
  c.roomKey.clear();
  c.actor = 0;
  if (notifyLeaver) Send(c, EncodeEmpty(MessageType::LeftRoom), true);
  LogRoom(*room, "actor " + std::to_string(actor) + (inactive ? (notifyLeaver ? " left (inactive)" : " dropped") : " left"));
  // The leaver is inactive or erased by now, so Broadcast passes it over without an exception.
  Broadcast(*room, Encode(PlayerLeftMsg{actor, inactive}), true, 0);
  AfterActorGone(*room, renumbered, wasMaster);
  // Must come last, because it may destroy the room.
  RemoveRoomIfEmpty(*room);
}

void RoomServer::AfterActorGone(Room& room, bool numbersChanged, bool wasMaster) {
  if (numbersChanged) Broadcast(room, Encode(NumbersChangedMsg{room.Numbers()}), true, 0);
  // Remove sets the master to 0, but Deactivate leaves the old number in place, so wasMaster
  // covers the actor that is only inactive.
  if ((wasMaster || room.Master() == 0) && room.ElectMaster()) {
    LogRoom(room, "master is now actor " + std::to_string(room.Master()));
    Broadcast(room, Encode(MasterChangedMsg{room.Master()}), true, 0);
  }
}

// Actors that are merely inactive keep the room alive. After this call the reference may be
// dangling.
void RoomServer::RemoveRoomIfEmpty(Room& room) {
  if (!room.IsEmpty()) return;
  LogRoom(room, "closed down (empty)");
  rooms_.erase(Key(room.Region(), room.Name()));
}

// ---- in a room ----

void RoomServer::HandleRoomProperties(Connection& c, const PropertiesMsg& m) {
  const MessageType op = MessageType::SetRoomProperties;
  Room* room = RoomOf(c);
  if (!room) return Fail(c, op, RoomErrorCode::NotInRoom);
  if (room->Master() != c.actor) return Notice(c, op, RoomErrorCode::NotMaster);
  // The whole update is refused when it would pass the limit; no part of it is applied.
  if (room->PropertyCountAfter(m.properties) > config_.maxPropertiesPerTable) {
    return Notice(c, op, RoomErrorCode::BadPayload);
  }
  room->SetProperties(m.properties);
  LogRoom(*room, "properties " + ToDebugString(m.properties));
  RoomChangedMsg changed;
  changed.properties = m.properties;
  // Goes to every active actor, the master included, and carries only the changed keys.
  Broadcast(*room, Encode(changed), true, 0);
}

void RoomServer::HandleRoomFlags(Connection& c, const RoomFlagsMsg& m) {
  const MessageType op = MessageType::SetRoomFlags;
  Room* room = RoomOf(c);
  if (!room) return Fail(c, op, RoomErrorCode::NotInRoom);
  if (room->Master() != c.actor) return Notice(c, op, RoomErrorCode::NotMaster);
  // Each flag changes only when its set field is true, so a message can close the room and leave
  // its visibility alone. Closing also stops Room::Remove from renumbering players.
  if (m.setVisible) room->SetVisible(m.isVisible);
  if (m.setOpen) room->SetOpen(m.isOpen);
  LogRoom(*room, std::string(room->Options().isOpen ? "open" : "closed") +
                     (room->Options().isVisible ? ", visible" : ", hidden"));
  RoomChangedMsg changed;
  changed.flags = m;
  Broadcast(*room, Encode(changed), true, 0);
}

void RoomServer::HandlePlayerProperties(Connection& c, const PlayerPropertiesMsg& m) {
  const MessageType op = MessageType::SetPlayerProperties;
  Room* room = RoomOf(c);
  if (!room) return Fail(c, op, RoomErrorCode::NotInRoom);
  if (m.actor != c.actor) return Notice(c, op, RoomErrorCode::NotOwner);
  Room::Actor* actor = room->FindActor(c.actor);
  if (!actor) return;
  std::size_t count = actor->properties.size();
  // Counts only keys that are new: 3 stored keys and a message with 2, one of them already stored,
  // make 4.
  for (const auto& [key, value] : m.properties) count += actor->properties.count(key) ? 0 : 1;
  if (count > config_.maxPropertiesPerTable) return Notice(c, op, RoomErrorCode::BadPayload);
  for (const auto& [key, value] : m.properties) actor->properties[key] = value;
  Broadcast(*room, Encode(MessageType::PlayerChanged, m), true, 0);
}

void RoomServer::HandleEvent(Connection& c, const RaiseEventMsg& m) {
  const MessageType op = MessageType::RaiseEvent;
  Room* room = RoomOf(c);
  if (!room) return Fail(c, op, RoomErrorCode::NotInRoom);
  if (m.code == 0 || m.code > kMaxEventCode) return Notice(c, op, RoomErrorCode::BadPayload);
  if (config_.masterOnlyEventCodes.count(m.code) && room->Master() != c.actor) {
    return Notice(c, op, RoomErrorCode::NotMaster);
  }
  if (auto field = config_.objectIdFields.find(m.code); field != config_.objectIdFields.end()) {
    const std::int32_t* id =
        field->second < m.payload.size() ? std::get_if<std::int32_t>(&m.payload[field->second]) : nullptr;
    if (!id) return Notice(c, op, RoomErrorCode::BadPayload);
    if (OwnerOfViewId(*id) != c.actor) return Notice(c, op, RoomErrorCode::NotOwner);
  }
  if (m.addToCache && room->Cache().size() >= config_.maxCachedEvents) return Notice(c, op, RoomErrorCode::CacheFull);
  EventMsg e;
  e.code = m.code;
  e.sender = c.actor;
  e.serverTime = NowMs();
  e.sequence = room->NextSequence();
  e.payload = m.payload;
  Broadcast(*room, Encode(e), true, c.actor);
  if (m.addToCache) room->AddToCache({e.sequence, e.sender, e.code, e.serverTime, e.payload});
}

void RoomServer::HandleRpc(Connection& c, const RpcMsg& m) {
  const MessageType op = MessageType::Rpc;
  Room* room = RoomOf(c);
  if (!room) return Fail(c, op, RoomErrorCode::NotInRoom);
  if (!IsMethodName(m.method)) return Notice(c, op, RoomErrorCode::BadPayload);
  if (OwnerOfViewId(m.viewId) != c.actor) return Notice(c, op, RoomErrorCode::NotOwner);
  Broadcast(*room, Encode(RpcCallMsg{m.viewId, c.actor, NowMs(), m.method, m.args}), true, c.actor);
}

void RoomServer::HandleStreams(Connection& c, StreamsMsg& m) {
  const MessageType op = MessageType::Streams;
  Room* room = RoomOf(c);
  if (!room) return;
  const std::size_t before = m.entries.size();
  std::erase_if(m.entries, [&](const StreamEntry& e) { return OwnerOfViewId(e.viewId) != c.actor; });
  if (m.entries.size() != before) Notice(c, op, RoomErrorCode::NotOwner);
  if (m.entries.empty()) return;
  Broadcast(*room, Encode(StreamBatchMsg{c.actor, NowMs(), std::move(m.entries)}), false, c.actor);
}

// ---- administration ----

bool RoomServer::Execute(const std::string& command) {
  std::istringstream in(command);
  std::string verb;
  in >> verb;
  if (verb.empty()) return true;
  auto actorConnection = [&](Room*& room, Room::Actor*& actor) {
    std::string name;
    int number = 0;
    in >> name >> number;
    room = FindRoomByName(name);
    actor = room ? room->FindActor(number) : nullptr;
    if (!actor) Log("roomserver: no actor " + std::to_string(number) + " in a room " + name);
    return actor != nullptr;
  };
  if (verb == "drop") {
    Room* room = nullptr;
    Room::Actor* actor = nullptr;
    if (!actorConnection(room, actor)) return false;
    double seconds = 0;
    in >> seconds;
    bannedUntil_[actor->user] = NowMs() + static_cast<std::uint32_t>(std::max(0.0, seconds) * 1000.0);
    LogRoom(*room, "actor " + std::to_string(actor->actorNumber) + " dropped for " + std::to_string(seconds) + " s");
    if (Connection* c = Find(actor->connection)) {
      if (c->peer) {
        enet_peer_reset(c->peer);  // silently: the client only notices the silence
        c->peer = nullptr;
      }
      OnLost(*c);
    }
    return true;
  }
  if (verb == "kick") {
    Room* room = nullptr;
    Room::Actor* actor = nullptr;
    if (!actorConnection(room, actor)) return false;
    LogRoom(*room, "actor " + std::to_string(actor->actorNumber) + " kicked");
    Connection* c = Find(actor->connection);
    if (c) {
      HandleLeave(*c, false, false);
      Refuse(*c, RefusalCode::Kicked);
    } else {
      const int number = actor->actorNumber;
      const bool wasMaster = room->Master() == number;
      const bool renumbered = room->Remove(number);
      Broadcast(*room, Encode(PlayerLeftMsg{number, false}), true, 0);
      AfterActorGone(*room, renumbered, wasMaster);
      RemoveRoomIfEmpty(*room);
    }
    return true;
  }
  if (verb == "fakeping") {
    std::string region;
    int ms = 0;
    in >> region >> ms;
    for (RegionConfig& r : config_.regions) {
      if (r.code == region) {
        r.fakePingMs = std::clamp(ms, 0, 10000);
        Log("roomserver: fake ping of " + region + " is " + std::to_string(r.fakePingMs) + " ms");
        return true;
      }
    }
    Log("roomserver: no region " + region);
    return false;
  }
  if (verb == "stats") {
    std::size_t inRooms = 0;
    for (const auto& [id, c] : connections_) inRooms += c.roomKey.empty() ? 0 : 1;
    Log("roomserver: " + std::to_string(connections_.size()) + " connections, " + std::to_string(rooms_.size()) +
        " rooms, " + std::to_string(inRooms) + " players in rooms");
    return true;
  }
  if (verb == "shutdown") {
    Log("roomserver: shutting down");
    for (auto& [id, c] : connections_) {
      if (c.peer) enet_peer_disconnect(c.peer, static_cast<enet_uint32>(RefusalCode::ServerShutdown));
    }
    if (host_) enet_host_flush(host_);
    shutDown_ = true;
    return true;
  }
  Log("roomserver: unknown command: " + verb);
  return false;
}

}  // namespace roomserver
