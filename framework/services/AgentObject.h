#pragma once
// AgentObject<T>: base of the framework's services (agents). T is the agent's own
// type. At most one component of T is the registered agent: the first to wake takes
// the slot, a later one removes itself (its component only) when it wakes, and the
// slot empties when the registered agent is destroyed. The slot is a weak handle, so
// it never points at a destroyed agent. Agents are made on demand on the persistent
// service container (ServiceContainer). Main thread only.
//
// A user-interface agent comes from a template on the service canvas. When its
// template is missing it can stand by instead (CheckUIAgentOrStandBy): a bare
// component on the container that shows nothing; IsStandBy() tells its setters to
// do nothing.
//
//   class Toast : public framework::AgentObject<Toast> {
//    protected:
//     void OnAgentAwake() override { ... }   // only the registered agent gets here
//   };

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "framework/logging/TypeName.h"
#include "framework/services/ServiceContainer.h"

namespace framework {

template <typename T>
class AgentObject : public engine::Behaviour {
 public:
  // The registered agent, or null.
  static T* Instance() { return agent.Get(); }

  // Makes sure an agent exists: adds a T to the container when none is registered.
  // Answers the agent (the new component may wake later when objects are being built
  // together).
  static T* CheckAgent() {
    if (T* existing = Instance()) return existing;
    return ServiceContainer::AddComponent<T>();
  }
  // Makes the agent from a template into the container when none is registered. A
  // missing template logs a warning and answers false.
  static bool CheckAgent(const std::string& templatePath) {
    return Instance() || (HasTemplate(templatePath) && ServiceContainer::Instantiate(templatePath));
  }
  // The same on the service canvas (see ServiceContainer::InstantiateUI).
  static bool CheckUIAgent(const std::string& templatePath, bool firstChild = false) {
    return Instance() || (HasTemplate(templatePath) && ServiceContainer::InstantiateUI(templatePath, firstChild));
  }
  // The user-interface agent, or, when its template is missing, a stand-by agent.
  static T* CheckUIAgentOrStandBy(const std::string& templatePath, bool firstChild = false) {
    if (T* existing = Instance()) return existing;
    if (HasTemplate(templatePath)) {
      engine::GameObject* copy = ServiceContainer::InstantiateUI(templatePath, firstChild);
      if (T* made = copy ? copy->GetComponentInChildren<T>(true) : nullptr) return made;
    }
    T* standBy = ServiceContainer::AddComponent<T>();
    standBy->is_empty_template = true;
    return standBy;
  }

  // Destroys the object after the delay; the service container itself is refused.
  static void Destroy(engine::Object* object, float delay = 0.0f) {
    if (ServiceContainer::IsContainer(object)) {
      engine::Debug::LogError("It is impossible to destroy a service container!");
      return;
    }
    engine::Object::Destroy(object, delay);
  }

  // A stand-by agent: its template was missing; it shows nothing.
  bool IsStandBy() const { return is_empty_template; }

  void Awake() final {
    if (agent && agent.Get() != this) {
      engine::Object::Destroy(this);
      return;
    }
    agent = static_cast<T*>(this);
    awoken_ = true;
    OnAgentAwake();
  }
  void OnDestroy() final {
    if (agent.Get() == this) agent.Reset();
    if (awoken_) OnAgentDestroy();
  }

 protected:
  // Wake and destroy of a component that became the registered agent.
  virtual void OnAgentAwake() {}
  virtual void OnAgentDestroy() {}

  // Forgets the registered agent, which stays where it is, so that the next one to
  // wake takes the slot; SetAgent gives the slot to a live component of T.
  static void ForgetAgent() { agent.Reset(); }
  static void SetAgent(T* component) { agent = component; }

  bool is_empty_template = false;

 private:
  static bool HasTemplate(const std::string& templatePath) {
    if (engine::Resources::HasTemplate(templatePath)) return true;
    engine::Debug::LogWarning(ShortTypeName<T>() + " template is missing from the resources: " + templatePath);
    return false;
  }

  inline static engine::Ref<T> agent;
  bool awoken_ = false;
};

}  // namespace framework
