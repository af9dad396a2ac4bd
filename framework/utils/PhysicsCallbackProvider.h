#pragma once
// PhysicsCallbackProvider: relays the contacts and triggers the engine reports on its
// object as events, for code that lives elsewhere. Handlers may be added and removed
// from any thread; they are called on the main thread, in the order added, and one
// that throws is logged (prefix "PhysicsCallbackProvider") while the others still run.

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "framework/utils/Utils.h"

namespace framework {

class PhysicsCallbackProvider : public engine::Behaviour {
 public:
  template <typename Arg>
  class Relay {
   public:
    using Handler = engine::Action<Arg>;

    Relay& operator+=(Handler handler) {
      std::lock_guard lock(mutex_);
      auto next = std::make_shared<std::vector<Handler>>(*handlers_);
      next->push_back(std::move(handler));
      handlers_ = std::move(next);
      return *this;
    }
    // Removes the last subscription equal to the handler.
    Relay& operator-=(const Handler& handler) {
      std::lock_guard lock(mutex_);
      auto next = std::make_shared<std::vector<Handler>>(*handlers_);
      for (auto it = next->rbegin(); it != next->rend(); ++it) {
        if (*it == handler) {
          next->erase(std::next(it).base());
          break;
        }
      }
      handlers_ = std::move(next);
      return *this;
    }

    void Invoke(Arg arg) {
      std::shared_ptr<const std::vector<Handler>> snapshot;
      {
        std::lock_guard lock(mutex_);
        snapshot = handlers_;
      }
      for (const Handler& handler : *snapshot) {
        try {
          handler(arg);
        } catch (...) {
          Utils::LogException(std::current_exception(), "PhysicsCallbackProvider");
        }
      }
    }

   private:
    std::mutex mutex_;
    std::shared_ptr<const std::vector<Handler>> handlers_ = std::make_shared<const std::vector<Handler>>();
  };

  Relay<const engine::Collision&> collisionEnter;
  Relay<const engine::Collision&> collisionExit;
  Relay<const engine::Collision&> collisionStay;
  Relay<engine::Collider&> triggerEnter;
  Relay<engine::Collider&> triggerExit;
  Relay<engine::Collider&> triggerStay;

  void OnCollisionEnter(const engine::Collision& collision) override { collisionEnter.Invoke(collision); }
  void OnCollisionExit(const engine::Collision& collision) override { collisionExit.Invoke(collision); }
  void OnCollisionStay(const engine::Collision& collision) override { collisionStay.Invoke(collision); }
  void OnTriggerEnter(engine::Collider& other) override { triggerEnter.Invoke(other); }
  void OnTriggerExit(engine::Collider& other) override { triggerExit.Invoke(other); }
  void OnTriggerStay(engine::Collider& other) override { triggerStay.Invoke(other); }
};

}  // namespace framework
