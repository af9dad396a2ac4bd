/*
 * Follows the car and map lists from the served text through the provider's fetchCompleted into
 * the two loaders, which parse them and announce them with m_applySettings. A failed fetch is
 * ignored, an unreadable text leaves the previous list in place, and a missing text still
 * announces a list, though an invalid one. Each announcement is recorded as a list of ids, so the
 * number of records tells how often a list was applied.
 */
#include "economy/remoteconfig/RemoteDataLoader.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/remoteconfig/RemoteCarDataLoader.h"
#include "economy/remoteconfig/RemoteMapDataLoader.h"
#include "tests/economy/remoteconfig/RemoteConfigFixture.h"

namespace economy {
namespace {

// The pieces join into one JSON text. Both lists carry the orders 3, -1 and 0, so sorting would
// show in either: the cars become b, c, a, while the maps stay x, y, z.
constexpr const char* Lists =
    R"({"remoteCarDataList":{"m_items":[{"id":"a","available":true,"order":3},{"id":"b","available":true,"order":-1},)"
    R"({"id":"c","available":false,"buyPrice":25000,"rentPrice":900,"order":0}]},)"
    R"("remoteMapDataList":{"m_items":[{"id":"x","order":3},{"id":"y","order":-1},{"id":"z","order":0}]}})";

template <typename List>
std::vector<std::string> Ids(const List& list) {
  std::vector<std::string> ids;
  for (const auto& item : list) ids.push_back(item.id);
  return ids;
}

struct Loaders {
  test::RemoteSystems systems;
  RemoteCarDataLoader* cars = nullptr;
  RemoteMapDataLoader* maps = nullptr;
  std::vector<std::vector<std::string>> carEvents, mapEvents;
};

// The loaders start in the frame after the systems wake, as scene components do.
std::unique_ptr<Loaders> MakeLoaders() {
  // The handlers below keep the plain address of this object, so it lives on the heap, where
  // returning the pointer does not move it.
  auto made = std::make_unique<Loaders>();
  made->systems = test::MakeRemoteSystems();
  auto* scene = engine::GameObject::Create("loaders");
  made->cars = scene->AddComponent<RemoteCarDataLoader>();
  made->maps = scene->AddComponent<RemoteMapDataLoader>();
  Loaders* raw = made.get();
  made->cars->m_applySettings += [raw](const RemoteCarDataList& list) { raw->carEvents.push_back(Ids(list)); };
  made->maps->m_applySettings += [raw](const RemoteMapDataList& list) { raw->mapEvents.push_back(Ids(list)); };
  return made;
}

using Names = std::vector<std::string>;

TEST(RemoteDataLoaderTest, TheCarListIsSortedAndTheMapListKeepsItsOrder) {
  engine::test::TestEngine engine;
  test::ServeRemoteFile(engine, Lists);
  auto made = MakeLoaders();
  ASSERT_TRUE(test::StepUntilInitialized(engine, *made->systems.provider));
  ASSERT_EQ(made->carEvents.size(), 1u);
  EXPECT_EQ(made->carEvents[0], (Names{"b", "c", "a"}));
  EXPECT_EQ(made->mapEvents[0], (Names{"x", "y", "z"}));
  EXPECT_TRUE(made->cars->dataList().m_sorted);
  RemoteCarData c;
  ASSERT_TRUE(made->cars->dataList().GetItem("c", c));
  EXPECT_EQ(c, (RemoteCarData{{"c", false, 25000, 900, 0}}));
  EXPECT_FALSE(made->cars->dataList().GetItem("C", c)) << "ids match exactly";
  // A failed lookup also resets the output: c held the found car before the call and equals a
  // default one after it.
  EXPECT_EQ(c, RemoteCarData{});
}

TEST(RemoteDataLoaderTest, LoadersWaitForASuccessfulFetchAndKeepTheirListOnBadText) {
  engine::test::TestEngine engine;
  test::ServeRemoteFile(engine, Lists);
  auto& service = platform::RemoteConfigService::DefaultInstance();
  service.SetFetchMode(platform::RequestMode::Fail);
  auto made = MakeLoaders();
  // The provider counts as initialized after a failed fetch too, so the loaders cannot go by that
  // state alone.
  ASSERT_TRUE(test::StepUntilInitialized(engine, *made->systems.provider));
  engine.Step(2);
  EXPECT_TRUE(made->carEvents.empty()) << "a failed answer is ignored";

  service.SetFetchMode(platform::RequestMode::Normal);
  // Asks the service directly, past the provider's start-up; the answer still reaches both
  // loaders.
  service.FetchConfigs();
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return made->carEvents.size() == 1; }));
  EXPECT_EQ(made->mapEvents.size(), 1u);

  // The order 1e99 fits no integer and "[oops" is no JSON. Each list logs its own error, hence the
  // wait for at least two.
  test::ServeRemoteFile(engine, R"({"remoteCarDataList":{"m_items":[{"id":"a","order":1e99}]},"remoteMapDataList":"[oops"})");
  service.FetchConfigs();
  ASSERT_TRUE(test::StepUntilReal(engine, [&] { return engine.CountLogs(engine::LogType::Error) >= 2; }));
  engine.Step(2);
  EXPECT_EQ(made->carEvents.size(), 1u);
  EXPECT_EQ(Ids(made->cars->dataList()), (Names{"b", "c", "a"})) << "the previous list stays";
  EXPECT_EQ(Ids(made->maps->dataList()), (Names{"x", "y", "z"}));
  EXPECT_TRUE(engine.HasLog("[RC] Cannot read remoteCarDataList"));
}

TEST(RemoteDataLoaderTest, AMissingTextGivesAnInvalidListAndDestroyedLoadersStopListening) {
  engine::test::TestEngine engine;
  // The fetch succeeds but holds neither key.
  test::ServeRemoteFile(engine, "{}");
  auto made = MakeLoaders();
  ASSERT_TRUE(test::StepUntilInitialized(engine, *made->systems.provider));
  engine.Step();
  ASSERT_EQ(made->carEvents.size(), 1u);
  EXPECT_FALSE(made->cars->dataList().IsValid());
  EXPECT_EQ(made->cars->dataList().Count(), 0);
  EXPECT_EQ(made->systems.provider->fetchCompleted.Count(), 2);
  // Both loaders sit on this one object, so destroying it takes the count of listeners from 2 to
  // 0.
  engine::Object::Destroy(made->cars->gameObject());
  engine.Step();
  EXPECT_EQ(made->systems.provider->fetchCompleted.Count(), 0);
}

}  // namespace
}  // namespace economy
