/*
 * Drives a client's connection to the room service as a state machine over one ENet peer. Service,
 * called regularly, takes in network events, queues received messages and hands them through
 * Deliver to Handle, which updates the state and the local copy of the room before telling the
 * listener. The way up is Connecting, Authenticating, region selection, ConnectedToMaster, Joining
 * and Joined; operations check the state and send a request whose answer arrives in a later
 * Service call. A lost or ended connection goes through Dropped, which clears the room and reports
 * the cause.
 */
#include "platform/rooms/RoomClient.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

#include <enet/enet.h>

#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/WireReader.h"

namespace platform::rooms {

namespace {

// Held messages beyond this are dropped (the server's rate limits keep far below it).
constexpr std::size_t kMaxHeldMessages = 4096;
// Regions that do not answer their ping within this count as unreachable.
constexpr std::uint32_t kRegionPingTimeoutMs = 2000;

// The code may be a raw number from the disconnect event, so values outside the enum are possible
// and end in the default.
DisconnectCause CauseOfRefusal(RefusalCode code) {
  switch (code) {
    case RefusalCode::WrongAppId:
    case RefusalCode::WrongVersion:
    case RefusalCode::BadHandshake: return DisconnectCause::InvalidAuthentication;
    case RefusalCode::UnknownRegion: return DisconnectCause::InvalidRegion;
    case RefusalCode::Kicked:
    case RefusalCode::TemporarilyUnavailable:
    case RefusalCode::ReplacedByNewConnection: return DisconnectCause::DisconnectByServerLogic;
    default: return DisconnectCause::DisconnectByServerReasonUnknown;
  }
}

// Decodes from the first byte again, with its own reader, because Handle has read the header with
// a separate one. False means a header or body that does not decode.
template <typename Msg>
bool Read(const std::vector<std::uint8_t>& bytes, Msg& m) {
  WireReader r(bytes.data(), bytes.size());
  MessageType type;
  return r.Header(type) && Decode(r, m);
}

}  // namespace

const char* ClientStateName(ClientState state) {
  switch (state) {
    case ClientState::Disconnected: return "Disconnected";
    case ClientState::Connecting: return "Connecting";
    case ClientState::Authenticating: return "Authenticating";
    case ClientState::SelectingRegion: return "SelectingRegion";
    case ClientState::ConnectedToMaster: return "ConnectedToMaster";
    case ClientState::Joining: return "Joining";
    case ClientState::Joined: return "Joined";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
  }
  return "Unknown";
}

RoomClient::RoomClient() {
  // The clock counts from the client's creation, which keeps the 32-bit millisecond values small.
  epochNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count();
}

RoomClient::~RoomClient() {
  // Tells the server without waiting for an answer; the listener is not called from the
  // destructor.
  if (peer_ && IsConnected()) enet_peer_disconnect_now(peer_, 0);
  if (peer_) peer_ = nullptr;
  CloseTransport();
}

// Wraps after about 49.7 days. Compare two times by their difference, which stays right across the
// wrap, not by which is larger.
std::uint32_t RoomClient::NowMs() const {
  const long long now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>((now - epochNs_) / 1000000);
}

void RoomClient::Log(LogLevel level, const std::string& message) const {
  if (logger_) logger_(level, message);
}

// True from Authenticating on, so before a region or room is chosen; Send relies on this for the
// very first message.
bool RoomClient::IsConnected() const {
  return state_ != ClientState::Disconnected && state_ != ClientState::Connecting &&
         state_ != ClientState::Disconnecting;
}

std::uint32_t RoomClient::ServerTimeMs() const {
  // Added in 64 bits because the offset can be negative: 5000 with an offset of -2000 gives 3000.
  return static_cast<std::uint32_t>(static_cast<long long>(NowMs()) + serverOffsetMs_);
}

std::string RoomClient::BestRegion() const {
  std::string best;
  int bestPing = INT_MAX;
  for (const std::string& region : regions_) {
    auto it = regionPings_.find(region);
    // The strict comparison keeps the earlier region in the list on a tie. Regions without a ping
    // are passed over, so the answer is empty when none has one.
    if (it != regionPings_.end() && it->second < bestPing) {
      best = region;
      bestPing = it->second;
    }
  }
  return best;
}

// ---- transport ----

bool RoomClient::Connect(const ClientSettings& settings) {
  if (state_ != ClientState::Disconnected) {
    Log(LogLevel::Warning, std::string("Connect: the client is already ") + ClientStateName(state_));
    return false;
  }
  settings_ = settings;
  // A plain connect must not rejoin the room of an earlier ReconnectAndRejoin.
  rejoinRoom_.clear();
  StartTransport();
  // StartTransport reports failure only by leaving the state at Disconnected; the listener hears
  // nothing in that case.
  return state_ == ClientState::Connecting;
}

void RoomClient::StartTransport() {
  if (!EnetLibrary::Start()) {
    Log(LogLevel::Error, "The network library could not start");
    return;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, settings_.host.c_str()) != 0) {
    Log(LogLevel::Error, "Room service address does not resolve: " + settings_.host);
    return;
  }
  address.port = settings_.port;
  // No address to bind means a host that accepts no connections; it has room for one peer, and the
  // zeros leave the bandwidth unlimited.
  host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!host_) {
    Log(LogLevel::Error, "Could not open a network socket");
    return;
  }
  // Also limits what ENet will reassemble from incoming fragments.
  host_->maximumPacketSize = kMaxReliablePacket;
  peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
  if (!peer_) {
    Log(LogLevel::Error, "Could not start the connection");
    enet_host_destroy(host_);
    host_ = nullptr;
    return;
  }
  // With minimum and maximum equal, the retry limit of 32 cannot end the connection early: it is
  // given up once a reliable packet has gone unacknowledged for timeoutMs.
  enet_peer_timeout(peer_, 32, settings_.timeoutMs, settings_.timeoutMs);
  state_ = ClientState::Connecting;
  connectStartedMs_ = NowMs();
  // Reasons left from the previous connection would otherwise be reported for the end of this one.
  refusal_.reset();
  pendingCause_.reset();
  haveClock_ = false;
}

// Resets the peer without telling the server and leaves state_ alone, so callers that need a
// notice send it first, and those that report the end call Dropped afterwards.
void RoomClient::CloseTransport() {
  if (peer_) {
    enet_peer_reset(peer_);
    peer_ = nullptr;
  }
  if (host_) {
    enet_host_flush(host_);
    // Must precede the destruction of the host. Service zeroes these counters whenever it adds
    // them, so nothing is counted twice.
    bytesSent_ += host_->totalSentData;
    bytesReceived_ += host_->totalReceivedData;
    enet_host_destroy(host_);
    host_ = nullptr;
  }
}

bool RoomClient::Reconnect() {
  if (state_ != ClientState::Disconnected) return false;
  // Going back to the same region skips the ping round; a fixed region already decides the matter
  // on the server's side of the handshake.
  if (!region_.empty() && settings_.fixedRegion.empty()) preferredRegion_ = region_;
  rejoinRoom_.clear();
  StartTransport();
  return state_ == ClientState::Connecting;
}

bool RoomClient::ReconnectAndRejoin() {
  if (lastRoomName_.empty() || token_.empty()) {
    Log(LogLevel::Warning, "ReconnectAndRejoin: no room to rejoin");
    return false;
  }
  const std::string room = lastRoomName_;
  if (!Reconnect()) return false;
  // Set after Reconnect, which clears it. RegionChosen uses it once the client is ready for
  // matchmaking.
  rejoinRoom_ = room;
  return true;
}

void RoomClient::Disconnect(DisconnectCause cause) {
  if (state_ == ClientState::Disconnected) return;
  // No server has answered yet, so there is nobody to take leave of: the end is reported within
  // this call. Otherwise OnDisconnected comes from a later Service, when ENet confirms the
  // disconnect.
  if (!peer_ || state_ == ClientState::Connecting) {
    CloseTransport();
    Dropped(cause);
    return;
  }
  pendingCause_ = cause;
  state_ = ClientState::Disconnecting;
  enet_peer_disconnect(peer_, 0);
  enet_host_flush(host_);
}

void RoomClient::DisconnectNow(DisconnectCause cause) {
  if (state_ == ClientState::Disconnected) return;
  if (peer_ && IsConnected()) enet_peer_disconnect_now(peer_, 0);
  // ENet has already reset the peer in enet_peer_disconnect_now, so CloseTransport must not touch
  // it again.
  peer_ = nullptr;
  CloseTransport();
  Dropped(cause);
}

void RoomClient::Dropped(DisconnectCause cause) {
  // Read before the state changes; the room's name must likewise be saved before room_ is cleared,
  // as ReconnectAndRejoin needs it.
  const bool wasInRoom = state_ == ClientState::Joined || state_ == ClientState::Leaving;
  state_ = ClientState::Disconnected;
  peer_ = nullptr;
  if (wasInRoom) lastRoomName_ = room_.name;
  room_ = RoomInfo{};
  localActor_ = 0;
  usedViewIds_.clear();
  // Messages held while dispatch was paused are lost with the connection.
  inbound_.clear();
  dispatchPaused_ = false;
  Log(LogLevel::Info, std::string("Disconnected: ") + DisconnectCauseName(cause));
  // Called last, with the client back in Disconnected, so a Connect made from the callback is
  // accepted.
  if (listener_) listener_->OnDisconnected(cause);
}

bool RoomClient::Send(const Packet& packet, bool reliable) {
  if (!peer_ || !IsConnected()) return false;
  // Unreliable messages have their own cap.
  const std::size_t cap = reliable ? kMaxReliablePacket : kMaxStreamPacket;
  if (packet.size() > cap) {
    Log(LogLevel::Error, "A message of " + std::to_string(packet.size()) + " bytes exceeds the cap; not sent");
    return false;
  }
  ENetPacket* p = enet_packet_create(packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!p) return false;
  if (enet_peer_send(peer_, reliable ? kReliableChannel : kStreamChannel, p) != 0) {
    // ENet takes ownership of the packet only when the send succeeds; after a failure it is still
    // ours to free.
    enet_packet_destroy(p);
    return false;
  }
  return true;
}

void RoomClient::Service() {
  if (!host_) return;
  const std::uint32_t now = NowMs();
  // Limits the connection attempt by the client's own clock, separately from the peer timeout set
  // in StartTransport.
  if (state_ == ClientState::Connecting && now - connectStartedMs_ > settings_.connectTimeoutMs) {
    Log(LogLevel::Warning, "The room service did not answer");
    CloseTransport();
    Dropped(DisconnectCause::ExceptionOnConnect);
    return;
  }
  ENetEvent event;
  // A timeout of 0 takes what is there without waiting. host_ is tested each round because a
  // listener may close the connection from its callback.
  while (host_ && enet_host_service(host_, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        // Changed before the Hello goes out, since Send refuses while the state is Connecting.
        state_ = ClientState::Authenticating;
        if (listener_) listener_->OnConnected();
        Send(Encode(HelloMsg{settings_.appId, settings_.gameVersion, nickname_, token_, settings_.fixedRegion}), true);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        Inbound in;
        // Copied because the packet is destroyed here, while the message may be held for many
        // frames.
        in.bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
        in.stream = event.channelID == kStreamChannel;
        enet_packet_destroy(event.packet);
        if (in.stream && dispatchPaused_) break;  // stale by the time the client listens again
        // When the queue is full the newest message is the one lost; those already held keep their
        // order.
        if (inbound_.size() >= kMaxHeldMessages) {
          Log(LogLevel::Warning, "Too many held messages; one is dropped");
          break;
        }
        inbound_.push_back(std::move(in));
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        DisconnectCause cause = DisconnectCause::ClientTimeout;
        // The order matters: our own request comes first, then a connection that was never made,
        // then the server's reason. Without any of these the server is taken to have gone silent,
        // giving ClientTimeout.
        if (pendingCause_) {
          cause = *pendingCause_;
        } else if (state_ == ClientState::Connecting) {
          cause = DisconnectCause::ExceptionOnConnect;
        } else if (event.data != 0 || refusal_) {
          cause = CauseOfRefusal(refusal_ ? *refusal_ : static_cast<RefusalCode>(event.data));
        }
        // What arrived before the disconnect is still delivered.
        Deliver();
        peer_ = nullptr;
        CloseTransport();
        Dropped(cause);
        return;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  Deliver();
  // A handler may have closed the transport during delivery; the steps below need the host.
  if (!host_) return;
  if (IsConnected() && static_cast<std::int32_t>(now - lastPingMs_) >= static_cast<std::int32_t>(settings_.pingIntervalMs)) {
    lastPingMs_ = now;
    // Unreliable, because a ping sent again after a loss would only measure the delay of the
    // resend; the next one replaces it.
    Send(Encode(PingMsg{now}), false);
  }
  // Zero means that no ping round is under way. It is reset before choosing, so a round ends in
  // one choice, made with the regions that have answered by then.
  if (state_ == ClientState::SelectingRegion && regionPingStartedMs_ != 0 &&
      static_cast<std::int32_t>(NowMs() - regionPingStartedMs_) > static_cast<std::int32_t>(kRegionPingTimeoutMs)) {
    regionPingStartedMs_ = 0;
    ChooseRegion();
  }
  enet_host_flush(host_);
  bytesSent_ += host_->totalSentData;
  bytesReceived_ += host_->totalReceivedData;
  // Zeroed after being added to the running totals, so each pass adds just its own traffic.
  host_->totalSentData = host_->totalReceivedData = 0;
}

// Tests the pause before each message, so a listener that pauses dispatch while being called stops
// the delivery right there and the rest waits in order.
void RoomClient::Deliver() {
  while (!dispatchPaused_ && !inbound_.empty()) {
    Inbound in = std::move(inbound_.front());
    // Removed before it is handled: the handler may end the connection, and Dropped clears the
    // queue.
    inbound_.pop_front();
    Handle(in.bytes);
    if (!host_) return;
  }
}

// ---- incoming ----

RoomPlayer RoomClient::FromInfo(const PlayerInfo& info) const {
  RoomPlayer p;
  p.actorNumber = info.actor;
  p.nickName = CleanNickname(info.nickname);
  p.playerNumber = info.number;
  p.isInactive = !info.active;
  p.isLocal = info.actor == localActor_;
  p.customProperties = info.properties;
  return p;
}

// Assumes the answer took half the round trip. A ping sent at 1000 and answered at 1080 with
// server time 50000 gives a round trip of 80 and an offset of 50000 + 40 - 1080 = 48960, so
// ServerTimeMs reads 50040.
void RoomClient::UpdateClock(std::uint32_t clientTime, std::uint32_t serverTime) {
  const std::uint32_t now = NowMs();
  const std::uint32_t rtt = now - clientTime;
  // A client time later than now wraps to a huge number and is refused here as well.
  if (rtt > 60000) return;  // not an answer to a ping of this connection
  rtt_ = static_cast<int>(rtt);
  serverOffsetMs_ = static_cast<long long>(serverTime) + rtt / 2 - static_cast<long long>(now);
  haveClock_ = true;
}

void RoomClient::Handle(const std::vector<std::uint8_t>& bytes) {
  WireReader header(bytes.data(), bytes.size());
  MessageType type;
  if (!header.Header(type)) {
    Log(LogLevel::Warning, "A message of another protocol version was dropped");
    return;
  }
  // Becomes false only for messages that cannot be decoded or have an unexpected type. A
  // well-formed message that does not fit the current state is ignored without the warning.
  bool ok = true;
  switch (type) {
    case MessageType::Welcome: {
      WelcomeMsg m;
      if ((ok = Read(bytes, m))) HandleWelcome(m);
      break;
    }
    case MessageType::Refused: {
      RefusedMsg m;
      if ((ok = Read(bytes, m))) {
        // Kept for the disconnect that follows, where CauseOfRefusal turns it into the reported
        // cause.
        refusal_ = m.code;
        Log(LogLevel::Warning, "The room service refused the connection: " + m.message);
      }
      break;
    }
    case MessageType::Pong: {
      PongMsg m;
      if ((ok = Read(bytes, m))) UpdateClock(m.clientTime, m.serverTime);
      break;
    }
    case MessageType::RegionPong: {
      RegionPingMsg m;
      if ((ok = Read(bytes, m)) && state_ == ClientState::SelectingRegion) {
        regionPings_[m.region] = static_cast<int>(NowMs() - m.clientTime);
        bool all = true;
        // Once every offered region has answered there is no need to wait for the timeout.
        for (const std::string& r : regions_) all = all && regionPings_.count(r) > 0;
        if (all) {
          regionPingStartedMs_ = 0;
          ChooseRegion();
        }
      }
      break;
    }
    case MessageType::RegionSelected: {
      RegionMsg m;
      if ((ok = Read(bytes, m))) RegionChosen(m.region);
      break;
    }
    case MessageType::Stats: {
      if ((ok = Read(bytes, stats_)) && listener_) listener_->OnStatsUpdate(stats_);
      break;
    }
    case MessageType::OperationFailed: {
      OperationFailedMsg m;
      if (!(ok = Read(bytes, m))) break;
      Log(LogLevel::Warning, std::string("Operation refused: ") + m.message);
      // Only a refused matchmaking request returns the client to ConnectedToMaster; other refusals
      // leave the state alone. This comes before the callback, so the listener may try another
      // room from there.
      const bool joining = state_ == ClientState::Joining;
      if (joining && (m.operation == MessageType::CreateRoom || m.operation == MessageType::JoinRoom ||
                      m.operation == MessageType::RejoinRoom || m.operation == MessageType::JoinRandomOrCreate)) {
        state_ = ClientState::ConnectedToMaster;
      }
      if (!listener_) break;
      switch (m.operation) {
        case MessageType::CreateRoom: listener_->OnCreateRoomFailed(m.code, m.message); break;
        case MessageType::JoinRoom:
        case MessageType::RejoinRoom: listener_->OnJoinRoomFailed(m.code, m.message); break;
        case MessageType::JoinRandomOrCreate: listener_->OnJoinRandomFailed(m.code, m.message); break;
        default: listener_->OnOperationFailed(m.operation, m.code, m.message); break;
      }
      break;
    }
    case MessageType::JoinedRoom: {
      JoinedRoomMsg m;
      if ((ok = Read(bytes, m))) HandleJoined(m);
      break;
    }
    case MessageType::LeftRoom: {
      LeftRoom();
      break;
    }
    case MessageType::PlayerJoined: {
      PlayerJoinedMsg m;
      if (!(ok = Read(bytes, m)) || !InRoom()) break;
      RoomPlayer player = FromInfo(m.player);
      // A player coming back under the same actor number replaces the old entry instead of
      // appearing twice.
      if (RoomPlayer* existing = room_.Player(player.actorNumber)) {
        *existing = player;
      } else {
        room_.players.push_back(player);
        std::sort(room_.players.begin(), room_.players.end(),
                  [](const RoomPlayer& a, const RoomPlayer& b) { return a.actorNumber < b.actorNumber; });
      }
      if (listener_) listener_->OnPlayerEnteredRoom(player);
      break;
    }
    case MessageType::PlayerLeft: {
      PlayerLeftMsg m;
      if (!(ok = Read(bytes, m)) || !InRoom()) break;
      RoomPlayer* p = room_.Player(m.actor);
      if (!p) break;
      // Read before the flag is overwritten. The copy is needed too: erasing the entry below
      // invalidates `p`, and the listener still gets the player.
      const bool wasInactive = p->isInactive;
      p->isInactive = true;
      RoomPlayer copy = *p;
      if (!m.inactive) std::erase_if(room_.players, [&](const RoomPlayer& x) { return x.actorNumber == m.actor; });
      // A player already reported inactive that is now gone for good is not reported again.
      if (listener_ && !wasInactive) listener_->OnPlayerLeftRoom(copy);
      break;
    }
    case MessageType::MasterChanged: {
      MasterChangedMsg m;
      if (!(ok = Read(bytes, m)) || !InRoom()) break;
      room_.masterActor = m.actor;
      // The pointer is null when the new master is not in the local player list.
      if (listener_) listener_->OnMasterClientSwitched(room_.Player(m.actor));
      break;
    }
    case MessageType::RoomChanged: {
      RoomChangedMsg m;
      if (!(ok = Read(bytes, m)) || !InRoom()) break;
      // Merges: keys missing from the message keep their values. The listener gets just the
      // changed ones, and a change of flags alone brings no callback.
      for (const auto& [key, value] : m.properties) room_.customProperties[key] = value;
      if (m.flags.setVisible) room_.options.isVisible = m.flags.isVisible;
      if (m.flags.setOpen) room_.options.isOpen = m.flags.isOpen;
      if (listener_ && !m.properties.empty()) listener_->OnRoomPropertiesUpdate(m.properties);
      break;
    }
    case MessageType::PlayerChanged: {
      PlayerPropertiesMsg m;
      if (!(ok = Read(bytes, m)) || !InRoom()) break;
      RoomPlayer* p = room_.Player(m.actor);
      if (!p) break;
      for (const auto& [key, value] : m.properties) p->customProperties[key] = value;
      if (listener_) listener_->OnPlayerPropertiesUpdate(*p, m.properties);
      break;
    }
    case MessageType::NumbersChanged: {
      NumbersChangedMsg m;
      if (!(ok = Read(bytes, m)) || !InRoom()) break;
      for (const auto& [actor, number] : m.numbers) {
        // Numbers for actors not in the list are skipped; the listener is told once, after the
        // whole set is applied.
        if (RoomPlayer* p = room_.Player(actor)) p->playerNumber = number;
      }
      if (listener_) listener_->OnPlayerNumbersChanged();
      break;
    }
    case MessageType::Event: {
      EventMsg m;
      if ((ok = Read(bytes, m)) && InRoom() && listener_) listener_->OnEvent(m);
      break;
    }
    case MessageType::RpcCall: {
      RpcCallMsg m;
      if ((ok = Read(bytes, m)) && InRoom() && listener_) listener_->OnRpc(m);
      break;
    }
    case MessageType::StreamBatch: {
      StreamBatchMsg m;
      if ((ok = Read(bytes, m)) && InRoom() && listener_) listener_->OnStreams(m);
      break;
    }
    default: ok = false; break;
  }
  if (!ok) Log(LogLevel::Warning, "A malformed message from the room service was dropped");
}

void RoomClient::HandleWelcome(const WelcomeMsg& m) {
  if (state_ != ClientState::Authenticating) return;
  // Sent with the next Hello; ReconnectAndRejoin refuses to start without it.
  token_ = m.token;
  regions_.clear();
  for (const std::string& region : m.regions) {
    if (IsValidRegionCode(region)) regions_.push_back(region);
  }
  // Passing the present time makes the round trip about 0, a first estimate of the offset until a
  // Pong gives a better one.
  UpdateClock(NowMs(), m.serverTime);
  // The server has already settled the region, so no selection is sent.
  if (!m.region.empty()) {
    RegionChosen(m.region);
    return;
  }
  state_ = ClientState::SelectingRegion;
  if (!preferredRegion_.empty() && std::find(regions_.begin(), regions_.end(), preferredRegion_) != regions_.end()) {
    Send(Encode(MessageType::SelectRegion, RegionMsg{preferredRegion_}), true);
    return;
  }
  regionPings_.clear();
  // At least 1, because 0 stands for no round under way.
  regionPingStartedMs_ = std::max<std::uint32_t>(NowMs(), 1);
  for (const std::string& region : regions_) Send(Encode(RegionPingMsg{region, NowMs()}), true);
  // Without regions no answer could arrive, so the failure is dealt with now rather than after the
  // timeout.
  if (regions_.empty()) ChooseRegion();
}

void RoomClient::ChooseRegion() {
  if (listener_) listener_->OnRegionListReceived(regions_);
  std::string best = BestRegion();
  // With no ping answered the first region offered is taken.
  if (best.empty() && !regions_.empty()) best = regions_.front();
  if (best.empty()) {
    Log(LogLevel::Error, "The room service offers no region");
    Disconnect(DisconnectCause::InvalidRegion);
    return;
  }
  // The state stays SelectingRegion until the server confirms with RegionSelected.
  Send(Encode(MessageType::SelectRegion, RegionMsg{best}), true);
}

void RoomClient::RegionChosen(const std::string& region) {
  region_ = region;
  state_ = ClientState::ConnectedToMaster;
  Log(LogLevel::Info, "Connected to region " + region);
  if (listener_) listener_->OnConnectedToMaster();
  // The state is tested again because the callback may have started another operation or
  // disconnected. The exchange empties the name, so the rejoin is tried once.
  if (!rejoinRoom_.empty() && state_ == ClientState::ConnectedToMaster) {
    const std::string room = std::exchange(rejoinRoom_, std::string());
    OpRejoinRoom(room);
  }
}

void RoomClient::HandleJoined(JoinedRoomMsg& m) {
  if (state_ != ClientState::Joining) return;
  state_ = ClientState::Joined;
  // Must be set before the players are converted: FromInfo compares with it to mark the local one.
  localActor_ = m.localActor;
  room_ = RoomInfo{};
  room_.name = m.name;
  room_.options = m.options;
  room_.customProperties = std::move(m.properties);
  room_.masterActor = m.masterActor;
  for (const PlayerInfo& info : m.players) room_.players.push_back(FromInfo(info));
  std::sort(room_.players.begin(), room_.players.end(),
            [](const RoomPlayer& a, const RoomPlayer& b) { return a.actorNumber < b.actorNumber; });
  lastRoomName_ = room_.name;
  rejoined_ = m.rejoined;
  if (!m.rejoined) usedViewIds_.clear();
  if (listener_ && m.created) listener_->OnCreatedRoom();
  if (listener_) listener_->OnJoinedRoom();
}

void RoomClient::LeftRoom() {
  // Joined is accepted as well as Leaving, so a removal the client did not ask for is handled the
  // same way.
  if (state_ != ClientState::Leaving && state_ != ClientState::Joined) return;
  state_ = ClientState::ConnectedToMaster;
  room_ = RoomInfo{};
  localActor_ = 0;
  usedViewIds_.clear();
  if (listener_) listener_->OnLeftRoom();
}

// ---- operations ----

void RoomClient::RequestStats() {
  if (IsConnected()) Send(EncodeEmpty(MessageType::GetStats), true);
}

void RoomClient::SetNickname(const std::string& nickname) {
  // Kept even while offline; the next Hello carries it.
  nickname_ = CleanNickname(nickname);
  if (IsConnected()) Send(Encode(NicknameMsg{nickname_}), true);
}

bool RoomClient::Matchmake(const char* operation, const Packet& packet) {
  if (state_ != ClientState::ConnectedToMaster) {
    Log(LogLevel::Warning, std::string(operation) + ": not ready for matchmaking");
    return false;
  }
  // Set before the answer comes, so a second matchmaking request is refused until this one
  // succeeds or fails.
  state_ = ClientState::Joining;
  return Send(packet, true);
}

bool RoomClient::OpJoinRandomOrCreateRoom(const RoomOptions& options) {
  return Matchmake("JoinRandomOrCreateRoom", Encode(JoinRandomMsg{options}));
}

bool RoomClient::OpCreateRoom(const std::string& name, const RoomOptions& options) {
  return Matchmake("CreateRoom", Encode(CreateRoomMsg{name, options}));
}

bool RoomClient::OpJoinRoom(const std::string& name) {
  return Matchmake("JoinRoom", Encode(MessageType::JoinRoom, RoomNameMsg{name}));
}

bool RoomClient::OpRejoinRoom(const std::string& name) {
  return Matchmake("RejoinRoom", Encode(MessageType::RejoinRoom, RoomNameMsg{name}));
}

bool RoomClient::OpLeaveRoom(bool becomeInactive) {
  if (!InRoom()) return false;
  state_ = ClientState::Leaving;
  return Send(Encode(LeaveRoomMsg{becomeInactive}), true);
}

bool RoomClient::RequireRoom(const char* operation) const {
  if (InRoom()) return true;
  Log(LogLevel::Warning, std::string(operation) + ": not in a room");
  return false;
}

bool RoomClient::OpSetRoomProperties(const RoomTable& properties) {
  return RequireRoom("SetRoomProperties") && Send(Encode(PropertiesMsg{properties}), true);
}

bool RoomClient::OpSetRoomFlags(std::optional<bool> visible, std::optional<bool> open) {
  if (!RequireRoom("SetRoomFlags")) return false;
  RoomFlagsMsg m;
  // The two set flags tell the server which values count; the `true` filled in for an absent one
  // is ignored by a reader that checks them, as RoomChanged does here.
  m.setVisible = visible.has_value();
  m.isVisible = visible.value_or(true);
  m.setOpen = open.has_value();
  m.isOpen = open.value_or(true);
  return Send(Encode(m), true);
}

bool RoomClient::OpSetPlayerProperties(const RoomTable& properties) {
  return RequireRoom("SetPlayerProperties") &&
         Send(Encode(MessageType::SetPlayerProperties, PlayerPropertiesMsg{localActor_, properties}), true);
}

bool RoomClient::OpRaiseEvent(std::uint8_t code, const RoomArray& payload, bool addToCache) {
  return RequireRoom("RaiseEvent") && Send(Encode(RaiseEventMsg{code, addToCache, payload}), true);
}

bool RoomClient::SendRpc(std::int32_t viewId, const std::string& method, const RoomArray& args) {
  return RequireRoom("Rpc") && Send(Encode(RpcMsg{viewId, method, args}), true);
}

// Splits a batch that is too large or has too many entries into halves until each part fits. Five
// entries become two and three, sent as separate unreliable packets in order.
bool RoomClient::SendStreams(const std::vector<StreamEntry>& entries) {
  if (!InRoom() || entries.empty()) return false;
  Packet packet = Encode(StreamsMsg{entries});
  if (packet.size() <= kMaxStreamPacket && entries.size() <= kMaxStreamEntries) return Send(packet, false);
  // Ends the recursion: a single entry cannot be divided.
  if (entries.size() == 1) {
    Log(LogLevel::Error, "A state stream exceeds the packet cap; not sent");
    return false;
  }
  const auto half = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
  const bool first = SendStreams(std::vector<StreamEntry>(entries.begin(), half));
  // Sent even if the first half failed; the result is true only when both went out.
  const bool second = SendStreams(std::vector<StreamEntry>(half, entries.end()));
  return first && second;
}

void RoomClient::Flush() {
  if (host_) enet_host_flush(host_);
}

bool RoomClient::AllocateViewId(std::int32_t& viewId) {
  viewId = 0;
  if (!InRoom() || localActor_ <= 0) return false;
  // Gives the lowest free id of this actor's own block, so two actors cannot hand out the same
  // one. For actor 3 the ids run from 3 * kViewIdsPerActor + 1 up to the last before actor 4's
  // block; the multiple itself is left out. When all are taken the answer is false and viewId is
  // 0.
  for (std::int32_t i = 1; i < kViewIdsPerActor; ++i) {
    const std::int32_t id = localActor_ * kViewIdsPerActor + i;
    if (usedViewIds_.insert(id).second) {
      viewId = id;
      return true;
    }
  }
  return false;
}

// A released id can be handed out again by the next AllocateViewId; releasing an unknown one has
// no effect.
void RoomClient::ReleaseViewId(std::int32_t viewId) { usedViewIds_.erase(viewId); }

}  // namespace platform::rooms
