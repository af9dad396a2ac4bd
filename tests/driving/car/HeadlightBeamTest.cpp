// The glow the player's headlights throw on the road follows their light.

#include <gtest/gtest.h>

#include "driving/car/HeadlightBeam.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

// Each case builds its own ride on an emptied road. The glow's reach is its local z scale times
// kLength, so a shown glow must scale to 19 on Riverbend, and to kMaxLength when the horn flashes.
TEST(HeadlightBeamTest, TheGlowShowsAtNightAndWithTheHornAndReachesAsFarAsTheLight) {
  struct Case {
    const char* map;
    bool horn;
    bool shown;
    float reach;
  };
  const Case cases[] = {
      {"Lakeside", false, false, 0.0f},
      {"Lakeside", true, true, HeadlightBeam::kMaxLength},  // the flash reaches 80, the glow stops at 30
      {"Riverbend", false, true, 19.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.map << " horn " << c.horn);
    CarTestRide ride(7, 0, c.map);
    ride.ClearRoad();
    // The horn is set only once the car's first start is over, with at most 600 frames allowed for
    // that.
    ride.engine.StepUntil([&] { return !ride.car->firstStart; }, 600);
    Car::horn = c.horn;
    ride.engine.Step(2);
    auto* beam = ride.car->GetComponentInChildren<HeadlightBeam>(true);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->m_renderer->Enabled(), c.shown);
    if (c.shown) EXPECT_NEAR(beam->transform()->LocalScale().z * HeadlightBeam::kLength, c.reach, 1e-3f);
    // The horn flag is static and outlives the ride, so it must be cleared before the next case.
    Car::horn = false;
  }
}

}  // namespace
}  // namespace driving::testing
