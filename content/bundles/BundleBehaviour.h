#pragma once
// BundleBehaviour: the base of the scene components that show or use a framework
// bundle. It removes itself when the bundle storage is off; otherwise it runs Init
// when it wakes.

#include "engine/core/Behaviour.h"

namespace content {

class BundleBehaviour : public engine::Behaviour {
 public:
  void Awake() override;

 protected:
  virtual void Init() = 0;
};

}  // namespace content
