/*
 * Component answers its transform, tag and name from its game object, while Behaviour passes
 * enabling to ObjectLifecycle and its routines to Routines.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"

namespace engine {

Component::Component() : Object("") {}
Component::~Component() = default;

// These forwards need gameObject_, which is still null while a component's constructor runs.
Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::Tag() const { return gameObject_->Tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }
const std::string& Component::Name() const { return gameObject_->Name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag is stored even when the object is inactive or destroyed; only the lifecycle calls are
  // skipped then.
  enabled_ = enabled;
  if (!IsAlive() || !gameObject()->ActiveInHierarchy()) return;
  if (enabled) {
    ObjectLifecycle::Activate(this);
  } else {
    ObjectLifecycle::Deactivate(this);
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Routines::Start(std::move(routine), this); }
void Behaviour::StopRoutine(const RoutineHandle& handle) { Routines::Stop(handle); }
void Behaviour::StopAllRoutines() { Routines::StopAll(this); }

}  // namespace engine
