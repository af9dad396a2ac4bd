/*
 * Builds catalogues from cars and maps made in code and checks how the served remote configuration
 * filters, orders and prices them. MakeCatalogue returns only after the configuration has been
 * applied, so ownership and rent have to be stored before it is called. The provider keeps a full
 * list, which look-ups use, beside an available list, which the remote data shapes. Table tests
 * create a new engine for each case, so stored purchases and logs do not leak into the next one.
 */
#include "economy/catalogue/ResourceProvider.h"

#include <gtest/gtest.h>

#include <climits>

#include "driving/cars/CarIds.h"
#include "economy/rent/RentHandler.h"
#include "economy/rent/RentManager.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/economy/catalogue/CatalogueFixture.h"

namespace economy {
namespace {

using test::Ids;
using test::MakeCar;
using test::MakeMap;
using Names = std::vector<std::string>;

// Wraps the given JSON items as a remote car list. The items are inserted as they stand, so the
// caller writes the commas between them.
std::string CarList(const std::string& items) { return R"({"remoteCarDataList":{"m_items":[)" + items + "]}}"; }

// Five cars ship in the order green, grey, blue, red, white, and white is the one not enabled by
// default. A car with a negative order goes to the front, lowest first, and one with a positive
// order to the end. Cars without an order, listed or not, keep their shipping order in between.
TEST(ResourceProviderTest, TheRemoteCarListFiltersAndPlacesCars) {
  struct Case {
    const char* name;
    std::string remote;
    Names owned;
    Names expected;
    const char* error;  // a log line that must appear, if any
  };
  // In the first case red (-2) and blue (-1) lead, unlisted grey stays in the middle and green (5)
  // ends up last. An entry whose car was dropped as unavailable is logged like an unknown id,
  // which is why the third case expects the message for grey. The extreme orders would overflow if
  // they were compared by subtracting one from the other.
  const Case cases[] = {
      {"negative orders to the front, positive to the end",
       CarList(R"({"id":"red","available":true,"order":-2},{"id":"blue","available":true,"order":-1},)"
               R"({"id":"green","available":true,"order":5})"),
       {}, {"red", "blue", "grey", "green"}, nullptr},
      {"the text order does not matter",
       CarList(R"({"id":"green","available":true,"order":5},{"id":"blue","available":true,"order":-1},)"
               R"({"id":"red","available":true,"order":-2})"),
       {}, {"red", "blue", "grey", "green"}, nullptr},
      {"an unavailable car drops out unless the player owns it",
       CarList(R"({"id":"grey","available":false},{"id":"blue","available":false})"), {"blue"},
       {"green", "blue", "red"}, "Found RemoteCarData that does not match any Car Resource. Id: 'grey'."},
      {"an unlisted car not enabled by default shows only when owned", CarList(R"({"id":"red","available":true})"),
       {"white"}, {"green", "grey", "blue", "red", "white"}, nullptr},
      {"an unlisted car not enabled by default and not owned drops out", CarList(R"({"id":"red","available":true})"),
       {}, {"green", "grey", "blue", "red"}, nullptr},
      {"a remote id that names no car is logged", CarList(R"({"id":"purple","available":true,"order":-1})"), {},
       {"green", "grey", "blue", "red"}, "Found RemoteCarData that does not match any Car Resource. Id: 'purple'."},
      {"extreme orders sort without overflow",
       CarList(R"({"id":"red","available":true,"order":2147483647},{"id":"blue","available":true,"order":-2147483648},)"
               R"({"id":"grey","available":true,"order":-1})"),
       {}, {"blue", "grey", "green", "red"}, nullptr},
      {"no remote list: enabled or owned cars in shipping order", "{}", {"white"},
       {"green", "grey", "blue", "red", "white"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine engine;
    // An integer stored under the car's id marks it as owned. It must be there before the
    // catalogue is built, because filtering happens during MakeCatalogue.
    for (const std::string& id : c.owned) engine::PlayerPrefs::SetInt(id, 1);
    auto made = test::MakeCatalogue(engine, c.remote,
                                    {MakeCar("green"), MakeCar("grey"), MakeCar("blue"), MakeCar("red"),
                                     MakeCar("white", false)},
                                    {});
    EXPECT_EQ(made.catalogue->serviceState(), ServiceInitState::Initialized);
    EXPECT_EQ(Ids(made.catalogue->availableCarResources()), c.expected);
    // A null error means the log is not checked; it does not promise that nothing was logged.
    if (c.error) {
      EXPECT_TRUE(engine.HasLog(c.error, engine::LogType::Error));
    }
    // The full list keeps each car in shipping order, whatever the remote list removed or moved.
    EXPECT_EQ(Ids(made.catalogue->carResources()), (Names{"green", "grey", "blue", "red", "white"}));
  }
}

// Maps are placed by the same order rule as cars. They have no flag for being enabled by default,
// so an unlisted map stays, and an unavailable one is removed unless it is owned or rented.
TEST(ResourceProviderTest, TheRemoteMapListPlacesMapsAndKeepsOwnedOnes) {
  struct Case {
    const char* name;
    std::string remote;
    Names owned;
    Names expected;
    const char* error;
  };
  const auto maps = [](const std::string& items) { return R"({"remoteMapDataList":{"m_items":[)" + items + "]}}"; };
  const Case cases[] = {
      {"order and removal", maps(R"({"id":"Coast","available":true,"order":-1},{"id":"Hills","available":false})"), {},
       {"Coast", "City"}, nullptr},
      {"an owned map is never removed", maps(R"({"id":"Hills","available":false})"), {"Hills"},
       {"City", "Hills", "Coast"}, nullptr},
      {"a rented map is never removed", maps(R"({"id":"Coast","available":false})"), {"rent:Coast"},
       {"City", "Hills", "Coast"}, nullptr},
      {"a remote id that names no map changes nothing", maps(R"({"id":"Moon","available":true,"order":-3})"), {},
       {"City", "Hills", "Coast"}, "Found RemoteMapData that does not match any Map Config. Id: 'Moon'."},
      {"positive orders to the end", maps(R"({"id":"City","available":true,"order":1})"), {}, {"Hills", "Coast", "City"},
       nullptr},
      {"no remote list: every map", "{}", {}, {"City", "Hills", "Coast"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine engine;
    for (const std::string& id : c.owned) {
      // An entry such as "rent:Coast" stands for a rented map: the 5 characters of the prefix are
      // cut off and a rent that expires a day from now is stored for Coast. Other entries are
      // stored as purchases.
      if (id.starts_with("rent:")) {
        RentManager::AddRentExpireDate(RentHandler::GetExpireDateKey(id.substr(5)), engine::DateTime::UtcNow().AddDays(1));
      } else {
        engine::PlayerPrefs::SetInt(id, 1);
      }
    }
    auto made = test::MakeCatalogue(engine, c.remote, {}, {MakeMap("City"), MakeMap("Hills"), MakeMap("Coast")});
    EXPECT_EQ(Ids(made.catalogue->availableMapConfigs()), c.expected);
    if (c.error) {
      EXPECT_TRUE(engine.HasLog(c.error, engine::LogType::Error));
    }
  }
}

// Each of the three steps is guarded: a text that cannot be read is logged, leaves
// its list as it was, and the other steps still run.
TEST(ResourceProviderTest, AnUnreadableTextKeepsItsListAndTheOtherStepsRun) {
  // These fragments have no outer braces, so that each case can join two good ones with one broken
  // one into a single JSON object.
  const std::string cars = R"("remoteCarDataList":{"m_items":[{"id":"red","available":true,"order":-1}]})";
  const std::string maps = R"("remoteMapDataList":{"m_items":[{"id":"Coast","available":true,"order":-1}]})";
  const std::string rent = R"("rentOptions":{"available":true,"dayBounds":{"x":2,"y":4},"m_disabledTypes":[2]})";
  // What the rent fragment reads as: x and y become the day bounds 2 and 4, and the disabled type
  // 2 is RentType::Maps.
  const RemoteRentOptions readOptions{true, {2, 4}, {RentType::Maps}};
  struct Case {
    const char* name;
    std::string remote;
    Names cars, maps;
    RemoteRentOptions rent;
  };
  // Each case breaks one value: an order given as text, an order of 1e99 that fits no integer, and
  // day bounds given as an array where an object is expected. The broken list keeps its shipping
  // order, and the rent options fall back to the default as a whole, not field by field.
  const Case cases[] = {
      {"cars", R"({"remoteCarDataList":{"m_items":[{"id":"red","order":"first"}]},)" + maps + "," + rent + "}",
       {"green", "red"}, {"Coast", "City"}, readOptions},
      {"maps", "{" + cars + R"(,"remoteMapDataList":{"m_items":[{"id":"Coast","order":1e99}]},)" + rent + "}",
       {"red", "green"}, {"City", "Coast"}, readOptions},
      {"rent options", "{" + cars + "," + maps + R"(,"rentOptions":{"available":true,"dayBounds":[1,2]}})",
       {"red", "green"}, {"Coast", "City"}, RemoteRentOptions::Default()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine engine;
    auto made = test::MakeCatalogue(engine, c.remote, {MakeCar("green"), MakeCar("red")}, {MakeMap("City"), MakeMap("Coast")});
    // Exactly one error shows that the broken step was logged and that the other two ran without
    // complaint.
    EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 1);
    EXPECT_EQ(Ids(made.catalogue->availableCarResources()), c.cars);
    EXPECT_EQ(Ids(made.catalogue->availableMapConfigs()), c.maps);
    EXPECT_EQ(made.catalogue->rentOptions(), c.rent);
    // A step that fails does not keep the service from becoming ready.
    EXPECT_EQ(made.catalogue->serviceState(), ServiceInitState::Initialized);
  }
}

// Leaving the key out gives the same default as a text that cannot be read.
TEST(ResourceProviderTest, WithoutRentOptionsRentingIsTheDefault) {
  engine::test::TestEngine engine;
  auto made = test::MakeCatalogue(engine, "{}", {MakeCar("green")}, {MakeMap("City")});
  EXPECT_EQ(made.catalogue->rentOptions(), RemoteRentOptions::Default());
}

TEST(ResourceProviderTest, LookupsUseTheFullListsAndCarListsReplaceBoth) {
  engine::test::TestEngine engine;
  // The list starts with a null entry, which is logged and skipped, and red is marked unavailable,
  // so green alone remains available.
  auto made = test::MakeCatalogue(engine, CarList(R"({"id":"red","available":false})"),
                                  {nullptr, MakeCar("green"), MakeCar("red")}, {MakeMap("City")});
  EXPECT_TRUE(engine.HasLog("Car Resource at position 0 is null. Consider setting its value or removing it."));
  EXPECT_EQ(Ids(made.catalogue->availableCarResources()), (Names{"green"}));
  ASSERT_NE(made.catalogue->GetCarResource("red"), nullptr) << "the look-up uses the full list";
  // Looking up by the number made from the id finds the same object as looking up by the text.
  EXPECT_EQ(made.catalogue->GetCarResource(driving::StringToId("red")), made.catalogue->GetCarResource("red"));
  EXPECT_EQ(made.catalogue->GetCarResource("blue"), nullptr);
  EXPECT_EQ(made.catalogue->GetMapConfig("City")->m_sceneName, "City");
  EXPECT_EQ(made.catalogue->GetMapConfig(driving::MapConfig::StringToId("Nowhere")), nullptr);

  // Setting a list replaces the full and the available one without filtering, so red shows up
  // although the remote data marks it unavailable.
  made.catalogue->SetCarList({MakeCar("blue"), MakeCar("red")});
  EXPECT_EQ(Ids(made.catalogue->carResources()), (Names{"blue", "red"}));
  EXPECT_EQ(Ids(made.catalogue->availableCarResources()), (Names{"blue", "red"}));
  // Running the remote step again applies the served list to the new cars: red drops out, and blue
  // stays because it is unlisted but enabled by default.
  made.catalogue->InitializeRemoteData();
  EXPECT_EQ(Ids(made.catalogue->availableCarResources()), (Names{"blue"})) << "a later run works on the list set last";
}

TEST(ResourceProviderTest, WithoutRemoteConfigurationTheCatalogueIsReadyAtStart) {
  engine::test::TestEngine engine;
  auto* catalogue = engine::GameObject::Create("catalogue")->AddComponent<ResourceProvider>();
  // The cars are assigned after the component was added but before the first step, which is when
  // the catalogue reads them and becomes ready. The default rule still applies, so white is left
  // out.
  catalogue->m_carResources = {MakeCar("green"), MakeCar("white", false)};
  EXPECT_EQ(catalogue->serviceState(), ServiceInitState::Initializing);
  engine.Step();
  EXPECT_EQ(catalogue->serviceState(), ServiceInitState::Initialized);
  EXPECT_EQ(Ids(catalogue->availableCarResources()), (Names{"green"}));
}

TEST(ResourceProviderTest, RemotePricesReplaceTheShippedOnes) {
  engine::test::TestEngine engine;
  auto made = test::MakeCatalogue(engine, "{}", {MakeCar("green", true, 500)}, {MakeMap("City", 300)});
  // In this initializer the third value is the buy price and the fourth the rent price. They
  // replace the shipped 500 and 50.
  RemoteCarDataList cars({RemoteCarData{{"green", true, 900, 90, 0}}});
  made.catalogue->ApplyRemoteCarPrices(cars);
  EXPECT_EQ(made.catalogue->GetCarResource("green")->config().buyPrice(), 900u);
  EXPECT_EQ(made.catalogue->GetCarResource("green")->config().rentPrice(), 90u);
  // This is a new car object with the shipped price of 500, so the 900 must come from prices the
  // provider remembered.
  made.catalogue->SetCarList({MakeCar("green", true, 500)});
  EXPECT_EQ(made.catalogue->GetCarResource("green")->config().buyPrice(), 900u) << "kept for a car list set later";

  // The two prices are judged separately: the buy price of 0 leaves 300 in place, while the rent
  // price of 45 replaces the shipped 30.
  RemoteMapDataList maps({RemoteMapData{{"City", true, 0, 45, 0}}});
  made.catalogue->ApplyRemoteMapPrices(maps);
  EXPECT_EQ(made.catalogue->GetMapConfig("City")->buyPrice(), 300) << "a price of 0 keeps the shipped one";
  EXPECT_EQ(made.catalogue->GetMapConfig("City")->rentPrice(), 45);
}

}  // namespace
}  // namespace economy
