#pragma once
// NetworkStream: one network object's state, written by its owner and read by its
// replicas in the same order. Reading past the end or a value of another kind
// breaks the stream: every later read fails, and the reader drops the message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/rooms/RoomValue.h"

namespace platform {

class NetworkView;

// Who sent a stream or a call, and when the server relayed it (its clock, milliseconds).
struct NetworkMessageInfo {
  int senderActor = 0;
  std::uint32_t serverTimestampMs = 0;
  NetworkView* view = nullptr;
};

class NetworkStream {
 public:
  // A stream to write (the owner's side).
  NetworkStream() = default;
  // A stream to read (a replica's side).
  explicit NetworkStream(rooms::RoomArray values) : values_(std::move(values)), writing_(false) {}

  bool IsWriting() const { return writing_; }
  bool IsReading() const { return !writing_; }

  void SendNext(const rooms::RoomValue& value) { values_.push_back(value); }
  void SendNext(const engine::Vector3& v) { values_.push_back(rooms::Vec3{v.x, v.y, v.z}); }
  void SendNext(const engine::Quaternion& q) { values_.push_back(rooms::Quat{q.x, q.y, q.z, q.w}); }

  bool ReceiveNext(bool& out) { return Next(out); }
  bool ReceiveNext(std::int32_t& out) { return Next(out); }
  bool ReceiveNext(float& out) { return Next(out); }
  bool ReceiveNext(std::string& out) { return Next(out); }
  bool ReceiveNext(engine::Vector3& out) {
    rooms::Vec3 v;
    if (!Next(v)) return false;
    out = engine::Vector3(v.x, v.y, v.z);
    return true;
  }
  bool ReceiveNext(engine::Quaternion& out) {
    rooms::Quat q;
    if (!Next(q)) return false;
    out = engine::Quaternion(q.x, q.y, q.z, q.w);
    return true;
  }

  // A read failed: the message ended early or held another kind of value.
  bool Broken() const { return broken_; }
  const rooms::RoomArray& Values() const { return values_; }
  rooms::RoomArray Take() { return std::move(values_); }

 private:
  template <typename T>
  bool Next(T& out) {
    if (broken_ || next_ >= values_.size()) return broken_ = true, false;
    const T* v = std::get_if<T>(&values_[next_]);
    if (!v) return broken_ = true, false;
    out = *v;
    ++next_;
    return true;
  }

  rooms::RoomArray values_;
  std::size_t next_ = 0;
  bool writing_ = true;
  bool broken_ = false;
};

// A component whose state a network object streams.
class INetworkObserved {
 public:
  virtual ~INetworkObserved() = default;
  virtual void OnNetworkSerialize(NetworkStream& stream, const NetworkMessageInfo& info) = 0;
};

}  // namespace platform
