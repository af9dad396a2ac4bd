#pragma once
// NetworkView: a scene object that exists on the network. It carries the object's
// network id (whose range names the owning actor), streams the state of its
// observed components (INetworkObserved) at the room network's serialization rate
// when the local player owns it, feeds them the owner's stream on every replica, and
// routes remote calls by method name to the handlers registered on it.
//
// The id is given once: by RoomNetwork::AllocateViewID for the local player's own
// objects, or by SetViewID with the id a spawn event carried for a replica.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "platform/network/NetworkStream.h"
#include "platform/rooms/RoomInfo.h"

namespace platform {

class NetworkView : public engine::Behaviour {
 public:
  using RpcHandler = std::function<void(const rooms::RoomArray& args, const NetworkMessageInfo& info)>;

  // The components whose state this object streams, in stream order.
  std::vector<engine::Ref<engine::Behaviour>> observedComponents;

  int ViewID() const { return viewId_; }
  // Gives the object its network id; false (logged) when the id is taken or invalid.
  bool SetViewID(int viewId);
  // The actor whose id range holds the id (0 without an id).
  int OwnerActorNr() const;
  // The actor that sends the object's state: its owner.
  int ControllerActorNr() const { return OwnerActorNr(); }
  // The local player owns it.
  bool IsMine() const;
  // The room's player that owns it, or null.
  const rooms::RoomPlayer* Owner() const;

  void RegisterRpc(const std::string& method, RpcHandler handler);
  // Calls the method on every other player's copy, not kept for later joiners;
  // outside a room, or without an id, nothing is sent.
  void RPC(const std::string& method, const rooms::RoomArray& args);

  // The room network's side.
  void WriteStream(NetworkStream& stream);
  void ReadStream(NetworkStream& stream, const NetworkMessageInfo& info);
  void ReceiveRpc(const std::string& method, const rooms::RoomArray& args, const NetworkMessageInfo& info);

  void OnDestroy() override;

 private:
  int viewId_ = 0;
  bool allocated_ = false;
  std::map<std::string, RpcHandler> rpcs_;
  friend class RoomNetwork;
};

}  // namespace platform
