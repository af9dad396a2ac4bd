#pragma once
// Shared set-up of the physics tests: a headless engine that runs exactly one
// fixed step (0.02 s) per frame, and helpers that build small worlds.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestEngine.h"

namespace engine::test {

// Writes down every contact and trigger callback its object receives.
class ContactLog : public Behaviour {
 public:
  struct Entry {
    std::string what;           // "CollisionEnter", "TriggerExit", ...
    std::string other;          // the other collider's object
    Vector3 impulse;
    Vector3 relativeVelocity;
    std::size_t contacts = 0;
    bool otherHasBody = false;
  };
  std::vector<Entry> entries;

  int Count(const std::string& what, const std::string& other = {}) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what && (other.empty() || e.other == other);
    return n;
  }
  const Entry* First(const std::string& what) const {
    for (const Entry& e : entries) {
      if (e.what == what) return &e;
    }
    return nullptr;
  }

  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }

 private:
  void Add(const char* what, const Collision& c) {
    entries.push_back({what, c.collider->Name(), c.impulse, c.relativeVelocity, c.contacts.size(), c.rigidbody != nullptr});
  }
  void Add(const char* what, Collider& other) {
    entries.push_back({what, other.Name(), {}, {}, 0, other.AttachedRigidbody() != nullptr});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static TestEngine::Options OneStepPerFrame() {
    TestEngine::Options options;
    options.frameStep = 0.02;
    return options;
  }

  explicit PhysicsTest(TestEngine::Options options = OneStepPerFrame()) : engine_(std::move(options)) {}

  // A box collider on a new object, with a dynamic body when mass > 0.
  static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, float mass = 0.0f,
                         Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
  }

  // A car-like body without gravity, as the drive model and the traffic use them.
  static GameObject* Car(const std::string& name, const Vector3& position, float mass = 1.0f) {
    GameObject* go = Box(name, position, Vector3(2, 1.5f, 4), mass);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    return go;
  }

  void Step(int frames = 1) { engine_.Step(frames); }

  TestEngine engine_;
};

}  // namespace engine::test
