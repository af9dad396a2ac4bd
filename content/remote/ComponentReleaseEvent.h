#pragma once
// ComponentReleaseEvent: the release event of a scene object: raised once, when the
// object (and so the component) is destroyed.

#include "content/remote/IReleaseEvent.h"
#include "engine/core/Behaviour.h"

namespace content {

class ComponentReleaseEvent : public engine::Behaviour, public IReleaseEvent {
 public:
  engine::Event<>& Released() override { return released_; }
  void OnDestroy() override;

 private:
  engine::Event<> released_;
};

}  // namespace content
