/*
 * Ties one networked object to the room. Outgoing calls leave through the room client under the
 * view's id, and incoming ones are looked up by method name in a handler table. State passes
 * through a single stream shared by the observed components in list order, so owner and replicas
 * need the same order. With id 0 the view is nobody's own and sends no calls.
 */
#include "platform/network/NetworkView.h"

#include <exception>

#include "engine/core/Debug.h"
#include "platform/network/RoomNetwork.h"

namespace platform {

bool NetworkView::SetViewID(int viewId) {
  if (viewId == viewId_) return true;
  if (!RoomNetwork::Register(*this, viewId)) {
    engine::Debug::LogWarning(engine::Str("NetworkView '", Name(), "': the id ", viewId, " is invalid or taken"));
    return false;
  }
  return true;
}

int NetworkView::OwnerActorNr() const { return rooms::OwnerOfViewId(viewId_); }

// The zero checks keep a view without an id, or a client without an actor number, from counting as
// owned through two equal numbers.
bool NetworkView::IsMine() const {
  const int local = RoomNetwork::Client().LocalActor();
  return viewId_ != 0 && local != 0 && OwnerActorNr() == local;
}

const rooms::RoomPlayer* NetworkView::Owner() const {
  const rooms::RoomInfo* room = RoomNetwork::Client().CurrentRoom();
  return room ? room->Player(OwnerActorNr()) : nullptr;
}

// A second handler under the same name replaces the first.
void NetworkView::RegisterRpc(const std::string& method, RpcHandler handler) { rpcs_[method] = std::move(handler); }

// Outside a room the call is dropped without a warning, not queued.
void NetworkView::RPC(const std::string& method, const rooms::RoomArray& args) {
  if (viewId_ == 0 || !RoomNetwork::Client().InRoom()) return;
  RoomNetwork::Client().SendRpc(viewId_, method, args);
}

void NetworkView::WriteStream(NetworkStream& stream) {
  const NetworkMessageInfo info{RoomNetwork::Client().LocalActor(), RoomNetwork::ServerTimestamp(), this};
  for (auto& component : observedComponents) {
    auto* observed = dynamic_cast<INetworkObserved*>(component.Get());
    if (observed && component->Enabled()) observed->OnNetworkSerialize(stream, info);
  }
}

void NetworkView::ReadStream(NetworkStream& stream, const NetworkMessageInfo& info) {
  for (auto& component : observedComponents) {
    auto* observed = dynamic_cast<INetworkObserved*>(component.Get());
    if (!observed) continue;
    // Caught per component, so the rest still read, continuing from wherever the throwing one left
    // the stream.
    try {
      observed->OnNetworkSerialize(stream, info);
    } catch (const std::exception& e) {
      engine::Debug::LogError(engine::Str("NetworkView '", Name(), "': reading its stream threw: ", e.what()));
    }
  }
}

void NetworkView::ReceiveRpc(const std::string& method, const rooms::RoomArray& args, const NetworkMessageInfo& info) {
  auto it = rpcs_.find(method);
  if (it == rpcs_.end()) {
    engine::Debug::LogWarning(engine::Str("NetworkView '", Name(), "' has no remote call '", method, "'"));
    return;
  }
  try {
    it->second(args, info);
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("NetworkView '", Name(), "': the remote call '", method, "' threw: ", e.what()));
  }
}

void NetworkView::OnDestroy() { RoomNetwork::Unregister(*this); }

}  // namespace platform
