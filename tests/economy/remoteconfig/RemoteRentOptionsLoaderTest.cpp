/*
 * Serves remote config texts to the options loader and checks what reaches the rent panels. The
 * first test runs one scenario per row: it serves the text, builds the remote systems, a cars
 * panel, a maps panel and the loader, steps the engine until the provider is ready, and compares
 * both handlers with the row. The second test looks at the parsed options the loader itself holds.
 */
#include "economy/remoteconfig/RemoteRentOptionsLoader.h"

#include <gtest/gtest.h>

#include "tests/economy/remoteconfig/RemoteConfigFixture.h"
#include "tests/economy/rent/RentPanelFixture.h"

namespace economy {
namespace {

struct Expect {
  bool carsEnabled, mapsEnabled;
  engine::Vector2Int carBounds;
};

TEST(RemoteRentOptionsLoaderTest, TheOptionsSwitchAndBoundThePanels) {
  struct Case {
    const char* name;
    const char* remote;
    Expect expect;
  };
  // The rows show the kind numbers at work: 1 switches off cars, 2 maps, and 99 matches nothing. A
  // lower bound of 0 arrives as 1.
  const Case cases[] = {
      {"maps switched off, bounds from 1", R"({"rentOptions":{"available":true,"dayBounds":{"x":0,"y":3},"m_disabledTypes":[2]}})",
       {true, false, {1, 3}}},
      {"no bounds keep the panels' own", R"({"rentOptions":{"available":true}})", {true, true, {2, 9}}},
      {"renting off", R"({"rentOptions":{"available":false,"dayBounds":{"x":1,"y":3}}})", {false, false, {2, 9}}},
      {"no options: the catalogue's default", R"({"SEND_RENT_STAT":true})", {true, true, {1, 7}}},
      {"unreadable options change nothing", R"({"rentOptions":{"available":"yes","dayBounds":{"x":1,"y":3}}})",
       {true, true, {2, 9}}},
      {"a kind that is none is ignored", R"({"rentOptions":{"available":true,"m_disabledTypes":[1,99]}})",
       {false, true, {2, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine engine;
    test::ServeRemoteFile(engine, c.remote);
    auto made = test::MakeRemoteSystems();
    auto cars = test::MakeRentPanel(RentType::Cars, "CarRent");
    auto maps = test::MakeRentPanel(RentType::Maps, "MapRent");
    // This preset differs from the {1, 7} of the catalogue's default, so {2, 9} afterwards proves
    // the loader left the bounds alone.
    cars.handler->m_dayBounds = {2, 9};
    auto* loader = engine::GameObject::Create("RentOptions")->AddComponent<RemoteRentOptionsLoader>();
    // The null entry sits in the middle so that the maps handler is reached only if the loader
    // skips over it.
    loader->m_handlers = {cars.handler, nullptr, maps.handler};
    ASSERT_TRUE(test::StepUntilInitialized(engine, *made.provider));
    engine.Step();
    EXPECT_EQ(cars.handler->Enabled(), c.expect.carsEnabled);
    EXPECT_EQ(maps.handler->Enabled(), c.expect.mapsEnabled);
    EXPECT_EQ(cars.handler->DayBounds(), c.expect.carBounds);
  }
}

TEST(RemoteRentOptionsLoaderTest, ItKeepsWhatItRead) {
  engine::test::TestEngine engine;
  test::ServeRemoteFile(engine, R"({"rentOptions":{"available":true,"dayBounds":{"x":2,"y":5},"m_disabledTypes":[3]}})");
  auto made = test::MakeRemoteSystems();
  auto* loader = engine::GameObject::Create("RentOptions")->AddComponent<RemoteRentOptionsLoader>();
  EXPECT_FALSE(loader->hasOptions());
  ASSERT_TRUE(test::StepUntilInitialized(engine, *made.provider));
  engine.Step();
  ASSERT_TRUE(loader->hasOptions());
  // The 3 in the list comes back as RentType::Skins, a kind for which no panel exists here.
  EXPECT_EQ(loader->options(), (RemoteRentOptions{true, {2, 5}, {RentType::Skins}}));
}

}  // namespace
}  // namespace economy
