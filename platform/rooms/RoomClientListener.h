#pragma once
// RoomClientListener: what the room client reports, each on the thread that pumps
// the client (RoomClient::Service), after the client's own view of the room has
// taken the change in.

#include <string>
#include <vector>

#include "platform/rooms/DisconnectCause.h"
#include "platform/rooms/RoomInfo.h"
#include "platform/rooms/RoomMessages.h"

namespace platform::rooms {

class RoomClientListener {
 public:
  virtual ~RoomClientListener() = default;

  // The transport is up; the handshake follows.
  virtual void OnConnected() {}
  // Handshake accepted and a region chosen: ready for matchmaking.
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
  // The regions were measured (only when no region was fixed).
  virtual void OnRegionListReceived(const std::vector<std::string>& /*regions*/) {}

  virtual void OnCreatedRoom() {}
  virtual void OnJoinedRoom() {}
  virtual void OnCreateRoomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRoomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRandomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
  virtual void OnLeftRoom() {}
  // Any other operation the server refused (properties, events, calls, streams).
  virtual void OnOperationFailed(MessageType /*operation*/, RoomErrorCode /*code*/, const std::string& /*message*/) {}

  // A new player, or an inactive one back (rejoined).
  virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
  // A player left; inactive: it may still come back.
  virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
  virtual void OnMasterClientSwitched(const RoomPlayer* /*newMaster*/) {}
  virtual void OnRoomPropertiesUpdate(const RoomTable& /*changed*/) {}
  virtual void OnPlayerPropertiesUpdate(const RoomPlayer& /*player*/, const RoomTable& /*changed*/) {}
  virtual void OnPlayerNumbersChanged() {}

  virtual void OnEvent(const EventMsg& /*event*/) {}
  virtual void OnRpc(const RpcCallMsg& /*call*/) {}
  virtual void OnStreams(const StreamBatchMsg& /*batch*/) {}
  virtual void OnStatsUpdate(const StatsMsg& /*stats*/) {}
};

}  // namespace platform::rooms
