/*
 * Drives the static PlayerAnalytics functions and compares the names and parameters of the events
 * that reach the platform analytics service. A test calls Serve first, which delivers the remote
 * switches and connects the sink, then triggers events and collects them with Sent. Totals,
 * counters and purchases live in PlayerPrefs, so the calls within one test build on each other.
 * The last test needs no engine, as it only formats numbers and lists as text.
 */
#include "economy/analytics/PlayerAnalytics.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "driving/cars/CarResource.h"
#include "driving/maps/MapConfig.h"
#include "economy/analytics/PlayerAnalyticsConst.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/economy/analytics/AnalyticsTestSupport.h"
#include "tests/economy/currency/CurrencyFixture.h"

namespace economy {
namespace {

using platform::EventParameter;
using Params = std::vector<EventParameter>;
EventParameter T(const char* name, const std::string& value) { return EventParameter::Text(name, value); }
EventParameter I(const char* name, std::int64_t value) { return EventParameter::Integer(name, value); }

// The two literals join into one JSON object. With SEND_READABLEU_SERSESSION_STAT on, the session
// statistics arrive as separate Coins, Cars and Maps parameters; with SEND_USERSESSION_STAT alone
// they arrive as one message parameter.
constexpr const char* AllSwitches =
    R"({"SEND_CONTENT_REVENUE_LVL":true,"SEND_USERSESSION_STAT":true,"SEND_READABLEU_SERSESSION_STAT":true,)"
    R"("SEND_RENT_STAT":true,"SEND_MP_END_RACE_STAT":true})";

class PlayerAnalyticsTest : public ::testing::Test {
 protected:
  // Call this before triggering events, because the sink that forwards them to the service is
  // subscribed here.
  void Serve(const char* switches) {
    test::ServeRemoteConfig(engine, switches);
    AnalyticsServiceSink::Subscribe();
  }
  // The events sent since the last call.
  std::vector<platform::EventRecord> Sent() {
    // ReadEvents hands back the whole history, so seen marks how much of it was already returned:
    // with 3 events seen and 5 in the list, the last 2 are fresh. This relies on the list never
    // shrinking during a test, or the start iterator would lie past the end.
    auto all = platform::AnalyticsService::ReadEvents();
    std::vector<platform::EventRecord> fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
  }

  // The id goes into both the resource and its config. A car counts as bought once a PlayerPrefs
  // integer is set under that same id, which the tests do by hand.
  static std::shared_ptr<driving::CarResource> Car(const std::string& id, int analyticsId, unsigned price) {
    auto car = std::make_shared<driving::CarResource>();
    car->m_id = car->m_config.m_id = id;
    car->m_config.m_analyticsId = analyticsId;
    car->m_config.m_price = price;
    return car;
  }
  static std::shared_ptr<driving::MapConfig> Map(const std::string& scene, int analyticsId, int price) {
    auto map = std::make_shared<driving::MapConfig>();
    map->m_sceneName = scene;
    map->m_analyticsId = analyticsId;
    map->m_price = price;
    return map;
  }

  engine::test::TestEngine engine;
  std::size_t seen = 0;
};

// The cases share one engine and run in order, so a later case sees what an earlier one stored.
// MiniGameFinish, for instance, reports TotalSessionNumber 1 because MiniGameStart ran before it.
// TotalSessionCount stays 0 throughout, since no case starts a session.
TEST_F(PlayerAnalyticsTest, EventsLandWithTheirNamesAndFields) {
  Serve(AllSwitches);
  // LessMoney reports this total unchanged at 900, without subtracting its 25000, while MoreMoney
  // adds its 300 first and reports 1200.
  engine::PlayerPrefs::SetInt("TotalBalance", 900);
  engine::PlayerPrefs::SetInt("steeringType", 0);
  // The steering and camera values form the 0_2 part of the expected screen name
  // Map3_mp_car12_0_2_tm1.
  engine::PlayerPrefs::SetInt("camType", 2);
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::pair<std::string, Params>> events;
  };
  // Each case lists the events its action must send, in order and in full. Amounts may be
  // shortened on the way: LogRent's 5000 becomes c:5k. In the multiplayer case the last argument,
  // 1, is the mode printed first.
  const Case cases[] = {
      {"LessMoney", [] { PlayerAnalytics::LessMoney(PlayerAnalyticsConst::buyCar, 25000); },
       {{"LessMoney", {T("Source", "buyCar"), I("BalanceDifference", 25000), I("TotalBalance", 900)}}}},
      {"MoreMoney", [] { PlayerAnalytics::MoreMoney(PlayerAnalyticsConst::InGame, 300); },
       {{"MoreMoney", {T("Source", "InGame"), I("BalanceDifference", 300), I("TotalBalance", 1200)}}}},
      {"OpenCar", [] { PlayerAnalytics::OpenCar("sedan", PlayerAnalyticsConst::showAD); },
       {{"OpenCar", {T("ModelCar", "sedan"), T("Action", "showAD")}}}},
      {"SendLogScreen", [] { PlayerAnalytics::SendLogScreen("Restart_5+"); },
       {{"screen_view", {T("screen_class", "game.scene"), T("screen_name", "Restart_5+")}}}},
      {"LogScreenView", [] {
         PlayerAnalytics::LogScreenView("Map3", true, "car12", true);
         // With an empty first argument nothing is sent, so the case expects only the event of the
         // call above.
         PlayerAnalytics::LogScreenView("", false, "car12", false);
       },
       {{"screen_view", {T("screen_class", "game.scene"), T("screen_name", "Map3_mp_car12_0_2_tm1")}}}},
      {"MiniGameStart", [] { PlayerAnalytics::MiniGameStart("Map1", true, "sedan"); },
       {{"MiniGameStart", {T("NameTrack", "Map1"), T("ActivityMode", "online"), I("TrackSessionNumber", 1),
                           I("TotalSessionNumber", 1), I("TotalSessionCount", 0), T("NameCar", "sedan")}}}},
      {"MiniGameFinish", [] { PlayerAnalytics::MiniGameFinish("Map1", false, 95, 1200, PlayerAnalyticsConst::CrashCar); },
       {{"MiniGameFinish", {T("NameTrack", "Map1"), T("ActivityMode", "offline"), I("AllTime", 95), I("RaceEarnings", 1200),
                            I("TotalSessionNumber", 1), I("TotalSessionCount", 0), T("Source", "CrashCar")}}}},
      {"CoinXButton", [] {
         // The click number is kept between calls, hence 1 and then 2.
         PlayerAnalytics::CoinXButton();
         PlayerAnalytics::CoinXButton();
       },
       {{"CoinXbutton", {I("ClickDoubleCoins", 1)}}, {"CoinXbutton", {I("ClickDoubleCoins", 2)}}}},
      {"LogRent", [] { PlayerAnalytics::LogRent(5000, 3, RentType::Cars, "sedan"); },
       {{"UserSessionStatistics", {T("Rent", "c:5k|dur:3|Cars:sedan")}}}},
      {"MultiplayerEndRaceStatistic", [] { PlayerAnalytics::MultiplayerEndRaceStatistic(-1, 3, 184, "7", 1); },
       {{"UserSessionStatistics", {T("MpEndRace", "mode:1|st_delay:-1|count:3|dur:184|map:7")}}}},
      {"daily tasks", [] {
         PlayerAnalytics::SendDailyTasksClick();
         PlayerAnalytics::SendReplaceTask();
         // A RewardedAd task is reported as RewardAd whatever its difficulty, here Hard, while the
         // RaceTrack task below is reported by its difficulty, Medium.
         PlayerAnalytics::SendTaskCompleted(quests::QuestType::RewardedAd, quests::Difficulty::Hard);
         PlayerAnalytics::SendTaskCompleted(quests::QuestType::RaceTrack, quests::Difficulty::Medium);
         PlayerAnalytics::SendRewardOpened("Daily", 3);
         PlayerAnalytics::SendRewardReceived("Daily", 3);
       },
       {{"DailyTasksClick", {I("TotalSessionCount", 0)}},
        {"ReplaceTask", {}},
        {"TaskCompleted", {T("Type", "RewardAd")}},
        {"TaskCompleted", {T("Type", "Medium")}},
        {"RewardOpened", {T("Type", "Daily"), I("RewardNumber", 3)}},
        {"RewardReceived", {T("Type", "Daily"), I("RewardNumber", 3)}}}},
      {"LogSpendVirtualCurrency", [] { PlayerAnalytics::LogSpendVirtualCurrency("sedan", 25000); },
       {{"spend_virtual_currency", {T("item_name", "sedan"), I("value", 25000)}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    auto sent = Sent();
    // This has to be an assertion that stops the test, because the loop below indexes c.events by
    // the position in sent.
    ASSERT_EQ(sent.size(), c.events.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].name, c.events[i].first);
      EXPECT_EQ(sent[i].parameters, c.events[i].second);
    }
  }
  // Only the start of the mini game counts towards the track; the finish on the same map leaves
  // the count at 1.
  EXPECT_EQ(PlayerAnalytics::GetTrackSessionCount("Map1"), 1);
}

// An empty configuration leaves each switch off, so the rent, car count and session calls send
// nothing.
TEST_F(PlayerAnalyticsTest, SwitchedOffEventsAreNotSent) {
  Serve("{}");
  PlayerAnalytics::LogRent(5000, 3, RentType::Maps, "Map1");
  PlayerAnalytics::UpdateCarCount({Car("a", 1, 500)});
  PlayerAnalytics::SessionStartPlayerStatistics({}, {});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerAnalytics::GetTotalSessionCount(), 1) << "the session still counts";
}

TEST_F(PlayerAnalyticsTest, ContentRevenueMilestones) {
  // Revenue is stored in thousandths: 0.0125 + 0.0003 = 0.0128 is kept as 12.8. The milestone
  // events carry it as a whole number with the fraction cut off, so they say 12 and not 13.
  Serve(AllSwitches);
  engine::PlayerPrefs::SetFloat("UserRevenuePrefs", 0.0f);
  PlayerAnalytics::SaveAmountOfAdImpression(0.0125);
  PlayerAnalytics::SaveAmountOfAdImpression(0.0003);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("UserRevenuePrefs"), 12.8f);
  // The car priced 0 is not counted as a purchase; otherwise buying "a" would already be the
  // second car.
  PlayerAnalytics::CarList cars = {Car("free", 1, 0), Car("a", 2, 500), Car("b", 3, 900), Car("c", 4, 1500)};
  std::vector<std::string> sent;
  // Buying one car at a time shows which counts are milestones: "a" sends Open_1st_car, "b" as the
  // second sends nothing, and "c" sends Open_3rd_car.
  for (const char* bought : {"a", "b", "c"}) {
    engine::PlayerPrefs::SetInt(bought, 1);
    PlayerAnalytics::UpdateCarCount(cars);
    for (auto& e : Sent()) {
      ASSERT_EQ(e.name, "UserContentRevenueLvl");
      sent.push_back(e.parameters.at(0).name + ":" + std::to_string(std::get<std::int64_t>(e.parameters.at(0).value)));
    }
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"Open_1st_car:12", "Open_3rd_car:12"}));
  // Maps follow the same rule: Map1 costs 0 and is left out, so Map2 is the first one opened.
  PlayerAnalytics::MapList maps = {Map("Map1", 1, 0), Map("Map2", 2, 3000)};
  engine::PlayerPrefs::SetInt("Map2", 1);
  PlayerAnalytics::UpdateMapCount(maps);
  auto mapEvents = Sent();
  ASSERT_EQ(mapEvents.size(), 1u);
  EXPECT_EQ(mapEvents[0].parameters, Params{I("Open_1st_map", 12)});
}

TEST_F(PlayerAnalyticsTest, SessionStatisticsOncePerRun) {
  Serve(AllSwitches);
  // No Coins key is stored, so the default of 950 becomes the balance, which the event shows as
  // 0.9k.
  test::MakeCurrencySystems(950);
  engine::PlayerPrefs::SetInt("a", 1);
  // The expected "2,5" holds the analytics ids in ascending order, although the free car with id 5
  // comes first in this list. Car "b" is neither free nor bought and is missing; Map2 is left out
  // for the same reason.
  PlayerAnalytics::CarList cars = {Car("free", 5, 0), Car("a", 2, 500), Car("b", 3, 900)};
  PlayerAnalytics::MapList maps = {Map("Map1", 1, 0), Map("Map2", 2, 3000)};
  PlayerAnalytics::SessionStartPlayerStatistics(cars, maps);
  // The repeated call neither sends a second event nor raises the session count, which is still 1
  // at the end.
  PlayerAnalytics::SessionStartPlayerStatistics(cars, maps);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u) << "once per run";
  EXPECT_EQ(sent[0].name, "UserSessionStatistics");
  EXPECT_EQ(sent[0].parameters, (Params{T("Coins", "0.9k"), T("Cars", "2,5"), T("Maps", "1")}));
  EXPECT_EQ(PlayerAnalytics::GetTotalSessionCount(), 1);
}

TEST_F(PlayerAnalyticsTest, SessionStatisticsAsOneMessage) {
  // No currency systems are built here, so the balance part of the message is 0, and the two empty
  // lists leave nothing around the second bar.
  Serve(R"({"SEND_USERSESSION_STAT":true})");
  PlayerAnalytics::SessionStartPlayerStatistics({}, {});
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameters, (Params{T("message", "0||")})) << "no balance, no cars, no maps";
}

TEST_F(PlayerAnalyticsTest, TheFirstEarningStartsTheTotalFromTheBalance) {
  Serve("{}");
  auto* coins = test::MakeCurrencySystems(4700);
  // The coins are added before MoreMoney is told about them. As no total is stored yet, it starts
  // from the balance of 5000 and must not add the 300 again, which would give 5300.
  coins->AddCurrency(CurrencyType::Coins, 300);
  PlayerAnalytics::MoreMoney(PlayerAnalyticsConst::InGame, 300);
  EXPECT_EQ(PlayerAnalytics::GetTotalCurrency(), 5000) << "the balance already holds the coins";
  // From now on the stored total is used: 5000 + 100 = 5100, even though the coin balance itself
  // did not change.
  PlayerAnalytics::MoreMoney(PlayerAnalyticsConst::DailyReward, 100);
  EXPECT_EQ(PlayerAnalytics::GetTotalCurrency(), 5100);
  engine::PlayerPrefs::SetInt("TotalBalance", INT_MAX - 10);
  PlayerAnalytics::MoreMoney(PlayerAnalyticsConst::InGame, 300);
  EXPECT_EQ(PlayerAnalytics::GetTotalCurrency(), INT_MAX) << "saturates";
  // INT_MAX + INT_MIN is -1, which is raised to 0.
  PlayerAnalytics::IncreaseTotalCurrency(INT_MIN);
  EXPECT_EQ(PlayerAnalytics::GetTotalCurrency(), 0) << "never below 0";
}

TEST(PlayerAnalyticsFormatTest, NumbersAsText) {
  struct Case {
    int coins;
    const char* text;
  };
  // Values below 900 are printed as they are, and from 900 on the next unit is used, so 999999
  // becomes 0.9M and not 999.9k. The decimal is cut and not rounded, as 950 giving 0.9k shows, and
  // a whole result such as 5k has none. Negative numbers stay plain. The text 9.900001k keeps the
  // remainder of the floating-point arithmetic, so a change in how the value is computed would
  // show here.
  const Case cases[] = {{0, "0"},          {899, "899"},         {900, "0.9k"},        {950, "0.9k"},
                        {1234, "1.2k"},    {9999, "9.900001k"},  {999999, "0.9M"},     {1500000, "1.5M"},
                        {INT_MAX, "2.1B"}, {-5, "-5"},           {5000, "5k"}};
  for (const auto& c : cases) EXPECT_EQ(PlayerAnalytics::ConvertNumberToTextFormat(c.coins), c.text) << c.coins;
  EXPECT_EQ(PlayerAnalytics::IEnumerableToString({}), "");
  // The order is kept as given, so the ascending ids in the session statistics must be sorted
  // before they get here.
  EXPECT_EQ(PlayerAnalytics::IEnumerableToString({3, 1, 20}), "3,1,20");
}

}  // namespace
}  // namespace economy
