// Cost of one fixed physics step on a road with 40 traffic cars and the player's
// car (median and p99), side by side with a bare Bullet world holding the same
// bodies, stepped in the same iterations. Goal: ours costs at most 1.3 times bare.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestEngine.h"

namespace {

using engine::Vector3;

// Builds one road scene twice, through the engine's components and directly in Bullet, from shared
// sizes, speeds and traffic positions. After a common warm-up, each iteration sets the velocities
// of one scene with Drive, times only its Step, then does the same for the other. The sorted
// samples become counters, and the ratios are computed from those. The road's and player's
// positions are written out in both constructors, so they must be changed in pairs to keep the
// scenes alike.
constexpr float kStep = 0.02f;
constexpr int kLanes = 4;
constexpr int kCarsPerLane = 10;
constexpr float kLaneX[kLanes] = {-7.5f, -2.5f, 2.5f, 7.5f};
constexpr float kLaneSpeed[kLanes] = {-20.0f, -15.0f, 15.0f, 22.0f};  // two oncoming lanes
const Vector3 kCarSize(2.0f, 1.5f, 4.0f);
const Vector3 kRoadSize(20.0f, 1.0f, 3000.0f);
constexpr float kCarMass = 1000.0f;
constexpr float kPlayerSpeed = 30.0f;
// Bullet multiplies frictions; the engine gives each collider the root of 0.6.
constexpr float kFriction = 0.7745967f;

// The cars of a lane start 20 apart, from z = -200 to z = -20. The height 0.75 is half a car's
// 1.5, so its underside is level with the road's top at y = 0.
Vector3 CarStart(int lane, int i) { return Vector3(kLaneX[lane], 0.75f, -200.0f + 20.0f * static_cast<float>(i)); }

// The scene in the engine: a static road, the traffic cars as dynamic boxes that
// the drivers push along their lanes every step, and the player's car without
// gravity or rotation, as the drive model runs it.
struct EngineScene {
  engine::test::TestEngine engine;
  std::vector<engine::Rigidbody*> traffic;
  engine::Rigidbody* player = nullptr;

  EngineScene() {
    auto* road = engine::GameObject::Create("road");
    road->transform()->SetPosition(Vector3(0, -0.5f, 0));
    road->AddComponent<engine::BoxCollider>()->SetSize(kRoadSize);
    for (int lane = 0; lane < kLanes; ++lane) {
      for (int i = 0; i < kCarsPerLane; ++i) {
        auto* car = engine::GameObject::Create("traffic");
        car->transform()->SetPosition(CarStart(lane, i));
        car->AddComponent<engine::BoxCollider>()->SetSize(kCarSize);
        auto* rb = car->AddComponent<engine::Rigidbody>();
        rb->SetMass(kCarMass);
        traffic.push_back(rb);
      }
    }
    auto* car = engine::GameObject::Create("player");
    car->transform()->SetPosition(Vector3(0, 0.8f, -210.0f));
    car->AddComponent<engine::BoxCollider>()->SetSize(kCarSize);
    player = car->AddComponent<engine::Rigidbody>();
    player->SetUseGravity(false);
    player->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  }

  void Drive() {
    for (std::size_t i = 0; i < traffic.size(); ++i) {
      Vector3 v = traffic[i]->Velocity();
      // Keeping v.y leaves gravity and road contact in charge of the height. Traffic was filled
      // lane by lane, so the division finds the lane: car 23 gives 23 / 10 = 2, speed 15.
      traffic[i]->SetVelocity(Vector3(0, v.y, kLaneSpeed[i / kCarsPerLane]));
    }
    player->SetVelocity(Vector3(0, 0, kPlayerSpeed));
  }

  void Step() { engine::PhysicsWorld::Get()->Step(kStep); }
};

// The same bodies in a plain Bullet world.
struct BareScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // The world keeps pointers to the four members above, so they must be declared before it and
  // thus outlive it.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet's box takes half extents, hence the 0.5: a car of 2 x 1.5 x 4 becomes 1 x 0.75 x 2.
  btBoxShape roadShape{btVector3(kRoadSize.x, kRoadSize.y, kRoadSize.z) * 0.5f};
  btBoxShape carShape{btVector3(kCarSize.x, kCarSize.y, kCarSize.z) * 0.5f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> traffic;
  btRigidBody* player = nullptr;

  // A mass of 0 makes the body static in Bullet, so it needs no inertia. With no motion state, the
  // start position comes from the info. The world doesn't own the body; bodies does, and the
  // returned pointer stays valid as that vector grows.
  btRigidBody* Add(btCollisionShape& shape, float mass, const Vector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
    info.m_friction = kFriction;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  BareScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    Add(roadShape, 0, Vector3(0, -0.5f, 0));
    for (int lane = 0; lane < kLanes; ++lane) {
      for (int i = 0; i < kCarsPerLane; ++i) traffic.push_back(Add(carShape, kCarMass, CarStart(lane, i)));
    }
    player = Add(carShape, 1.0f, Vector3(0, 0.8f, -210.0f));
    // Must follow Add, because addRigidBody gives a dynamic body the world's gravity. The flag
    // below keeps a later change of the world's gravity from reaching the player.
    player->setGravity(btVector3(0, 0, 0));
    player->setFlags(player->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    player->setAngularFactor(btVector3(0, 0, 0));
  }
  ~BareScene() {
    // The bodies are declared after the world and so are destroyed before it; without this the
    // world would be left with dangling pointers.
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  void Drive() {
    for (std::size_t i = 0; i < traffic.size(); ++i) {
      float vy = traffic[i]->getLinearVelocity().y();
      traffic[i]->setLinearVelocity(btVector3(0, vy, kLaneSpeed[i / kCarsPerLane]));
      // Setting a velocity doesn't wake a sleeping body in Bullet, so each one is activated
      // explicitly.
      traffic[i]->activate();
    }
    player->setLinearVelocity(btVector3(0, 0, kPlayerSpeed));
    player->activate();
  }

  // With 0 as the maximum of substeps, Bullet advances once by exactly the time passed, without
  // accumulating or interpolating.
  void Step() { world.stepSimulation(kStep, 0, kStep); }
};

double Micros(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

// Sorts the caller's samples in place and needs at least one. For 4000 samples the median is at
// index 2000 and the p99 at 3960.
void Summarise(benchmark::State& state, const char* name, std::vector<double>& steps) {
  std::sort(steps.begin(), steps.end());
  state.counters[std::string(name) + "_median_us"] = steps[steps.size() / 2];
  state.counters[std::string(name) + "_p99_us"] = steps[std::min(steps.size() - 1, steps.size() * 99 / 100)];
}

void BM_PhysicsStepRoadScene(benchmark::State& state) {
  EngineScene ours;
  BareScene bare;
  // Settle the cars on the road.
  for (int i = 0; i < 50; ++i) {
    ours.Drive();
    ours.Step();
    bare.Drive();
    bare.Step();
  }
  std::vector<double> ourSteps, bareSteps;
  for (auto _ : state) {
    ours.Drive();
    auto start = std::chrono::steady_clock::now();
    ours.Step();
    ourSteps.push_back(Micros(start));
    bare.Drive();
    start = std::chrono::steady_clock::now();
    bare.Step();
    bareSteps.push_back(Micros(start));
  }
  Summarise(state, "engine", ourSteps);
  Summarise(state, "bullet", bareSteps);
  // Divides the two medians rather than taking the median of paired ratios. The keys must match
  // the names passed to Summarise.
  state.counters["ratio_median"] = state.counters["engine_median_us"] / state.counters["bullet_median_us"];
  state.counters["ratio_p99"] = state.counters["engine_p99_us"] / state.counters["bullet_p99_us"];
}
BENCHMARK(BM_PhysicsStepRoadScene)->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
