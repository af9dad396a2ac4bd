/*
 * Checks a particle emitter frame by frame: how many particles it owes, when they expire, and how
 * they move and change with age. The fixture fixes the frame length, so counts follow exactly from
 * rate, lifetime and the number of steps. Tests configure the emitter first and then step the
 * engine.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// 1/64 s frames: 32 particles per second make exactly half a particle a frame.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() : engine_(Options()) {}

  // Static because it runs while engine_ is still being constructed. 1/64 is exact in binary, so
  // summed frame times carry no rounding error.
  static test::TestEngine::Options Options() {
    test::TestEngine::Options o;
    o.frameStep = 1.0 / 64.0;
    return o;
  }

  // The defaults settle at 32 x 0.5 = 16 live particles.
  ParticleSystem* Emitter(float rate = 32.0f, float lifetime = 0.5f) {
    auto* ps = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
    ps->SetEmissionRate(rate);
    ps->SetStartLifetime(lifetime);
    return ps;
  }

  test::TestEngine engine_;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndKeepsEachParticleForItsLifetime) {
  ParticleSystem* ps = Emitter();
  EXPECT_FALSE(ps->IsEmitting());  // plays before its first update
  engine_.Step(1);
  EXPECT_TRUE(ps->IsEmitting());
  EXPECT_EQ(ps->ParticleCount(), 0);  // half a particle owed
  engine_.Step(15);
  EXPECT_EQ(ps->ParticleCount(), 8);  // 16 frames = 0.25 s
  engine_.Step(16);
  EXPECT_EQ(ps->ParticleCount(), 16);  // 0.5 s: the first ones reach their lifetime now
  engine_.Step(64);
  EXPECT_EQ(ps->ParticleCount(), 16);  // steady: rate x lifetime
  for (auto& p : ps->Particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheLastParticlesRunOut) {
  ParticleSystem* ps = Emitter();
  engine_.Step(64);
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  // A lifetime of 0.5 s is 32 frames, so particles born in the last frame before Stop() are still
  // alive after 31 and gone after one more. Only then does the system stop playing.
  engine_.Step(31);
  EXPECT_GT(ps->ParticleCount(), 0);
  engine_.Step(1);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  engine_.Step(4);
  EXPECT_EQ(ps->ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, StaysStoppedWithoutPlayOnAwakeAndRespectsMaxParticles) {
  // Ten particles a frame would make 100 in ten frames, so the limit of 25 is what stops the
  // count.
  ParticleSystem* ps = Emitter(640.0f, 10.0f);
  ps->SetPlayOnAwake(false);
  ps->SetMaxParticles(25);
  engine_.Step(10);
  EXPECT_EQ(ps->ParticleCount(), 0);
  // Emitting by hand works while the system is stopped.
  ps->Emit(3);
  EXPECT_EQ(ps->ParticleCount(), 3);
  ps->Play();
  engine_.Step(10);
  EXPECT_EQ(ps->ParticleCount(), 25);
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveInTheConeAndChangeSizeAndColourOverLife) {
  ParticleSystem* ps = Emitter(64.0f, 1.0f);
  ps->transform()->SetEulerAngles({-90, 0, 0});  // forward points up
  ps->SetStartSpeed(2.0f);
  ps->SetShapeAngle(20.0f);
  ps->SetStartSize(1.0f);
  ps->SetEndSize(3.0f);
  ps->SetStartColor({1, 1, 1, 1});
  ps->SetEndColor({0, 0, 0, 0});
  engine_.Step(32);
  ASSERT_GT(ps->ParticleCount(), 0);
  for (auto& p : ps->Particles()) {
    EXPECT_NEAR(p.velocity.Magnitude(), 2.0f, 1e-4f);
    // The small margin over 20 degrees absorbs rounding in the angle.
    EXPECT_LE(Vector3::Angle(p.velocity, Vector3::Up()), 20.01f);
    EXPECT_GE(p.position.y, 0.0f);
  }
  // Age 0.5 of a lifetime of 1 is halfway, so the size is 1 + (3 - 1) x 0.5 = 2 and the colour
  // lies midway between start and end.
  ParticleSystem::Particle half{{}, {}, 0.5f, 1.0f};
  EXPECT_FLOAT_EQ(ps->SizeAt(half), 2.0f);
  EXPECT_EQ(ps->ColorAt(half), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto run = [this](std::uint32_t seed) {
    ParticleSystem* ps = Emitter(64.0f, 1.0f);
    ps->SetRandomSeed(seed);
    // One particle a frame with a lifetime of 64 frames: none expires within 20 frames, so the
    // whole sequence is compared.
    engine_.Step(20);
    std::vector<Vector3> velocities;
    for (auto& p : ps->Particles()) velocities.push_back(p.velocity);
    // Removes the emitter at once, so each run starts without the previous one.
    Object::DestroyImmediate(ps->gameObject());
    return velocities;
  };
  auto first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

}  // namespace
}  // namespace engine
