#pragma once
// WaitForEndAudio: waits while a stream's source plays or holds a play position (a
// paused source keeps it waiting). Each frame it lets the source follow the time scale
// when the group asks for it. A missing stream or source ends it.

#include <memory>

#include "engine/core/Routine.h"

namespace content {

class AudioStream;

class WaitForEndAudio : public engine::CustomYieldInstruction {
 public:
  explicit WaitForEndAudio(std::weak_ptr<AudioStream> stream) : stream(std::move(stream)) {}
  bool KeepWaiting() override;

  std::weak_ptr<AudioStream> stream;
};

}  // namespace content
