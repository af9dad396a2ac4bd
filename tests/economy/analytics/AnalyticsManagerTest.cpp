/*
 * Checks the analytics front end from a log call to the event it hands on: the name check, the
 * fields built by each overload, the parsing of message texts, and the screen events sent on scene
 * changes. The fixture subscribes to OnLogEvent and collects what comes through in sent, so the
 * tests compare whole lists, and a missing, extra or reordered event fails them.
 */
#include "economy/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"

namespace economy {
namespace {

// One forwarded event. The defaulted comparison covers name and fields, value types included, so
// an integer 3 does not equal the text "3".
struct Sent {
  std::string name;
  FieldTable fields;
  friend bool operator==(const Sent&, const Sent&) = default;
};

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  AnalyticsManagerTest() {
    AnalyticsManager::OnStartup();
    AnalyticsManager::OnLogEvent += [this](const std::string& name, const FieldTable& fields) { sent.push_back({name, fields}); };
  }
  void Activate(const std::string& name) { engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(name)); }

  engine::test::TestEngine engine;
  std::vector<Sent> sent;
};

// Forty characters pass and forty-one do not. The check covers event and field names alike and
// also runs on Linux, where a good name logs no error but is still not forwarded.
TEST_F(AnalyticsManagerTest, NamesAreCheckedOnEveryPlatform) {
  const std::string forty(40, 'e');
  struct Case {
    std::string event;
    std::string field;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {forty, "message", nullptr},
      {forty + "e", "message", "Invalid parameter name: Param names can be 1..40 characters long!"},
      {"", "message", "Invalid parameter name: Param names can be 1..40 characters long!"},
      {"Mini Game", "message", "Param names may only contain alphanumeric characters and underscores '_', and must start with an alphabetic character.\nName: Mini Game"},
      {"a:b", "message", "\nName: a:b"},
      {"v1.2", "message", "\nName: v1.2"},
      {"Good", "bad field", "\nName: bad field"},
  };
  for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer}) {
    engine::Application::SetPlatform(platform);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.event + " / " + c.field);
      // Events and logs pile up over the loop, so both are cleared to judge each pair of names
      // alone.
      sent.clear();
      engine.ClearLogs();
      AnalyticsManager::Log(c.event, c.field, 1);
      if (c.error) {
        EXPECT_TRUE(engine.HasLog("WYN Analytics ► Invalid parameter name: ", engine::LogType::Error));
        EXPECT_TRUE(engine.HasLog(c.error, engine::LogType::Error));
        EXPECT_TRUE(sent.empty());
      } else {
        EXPECT_EQ(engine.CountLogs(engine::LogType::Error), 0);
        EXPECT_EQ(sent.size(), platform == engine::RuntimePlatform::Android ? 1u : 0u) << "only mobile builds forward";
      }
    }
  }
}

TEST_F(AnalyticsManagerTest, OverloadsBuildTheirFields) {
  AnalyticsManager::Log("Plain", "hello");
  AnalyticsManager::Log("Empty", "");
  AnalyticsManager::Log(AnalyticsEvents::DownloadFromServer, "Cars");
  AnalyticsManager::Log(AnalyticsEvents::Promo, "clicks", std::int64_t{3});
  // Splits at semicolons into key and value pairs with typed values; "oops" has no colon and so
  // lands under "message".
  AnalyticsManager::LogEvent(AnalyticsEvents::LevelComplete, "level:3;time:12.5;name:Ann;oops");
  AnalyticsManager::LogStartApplication();
  const std::vector<Sent> expected = {
      {"Plain", {{"message", "hello"}}},
      {"Empty", {}},
      {"DownloadFromServer", {{"message", "Cars"}}},
      {"Promo", {{"clicks", std::int64_t{3}}}},
      {"LevelComplete", {{"level", 3}, {"time", 12.5f}, {"name", "Ann"}, {"message", "oops"}}},
      {"StartApplication", {}},
  };
  EXPECT_EQ(sent, expected);
}

// Digits become an int and digits with one dot a float. Whatever does not fit stays text: a minus
// sign, a second dot, or 99999999999, which is too large for a 32-bit int. Empty parts are
// skipped, anything after a second colon is dropped, and a repeated key keeps its last value.
TEST_F(AnalyticsManagerTest, MessageTextsBecomeFields) {
  struct Case {
    const char* text;
    FieldTable fields;
  };
  const Case cases[] = {
      {"", {}},
      {";;", {}},
      {"a: 7 ;;b", {{"a", 7}, {"message", "b"}}},
      {"x:-3", {{"x", "-3"}}},
      {"x:1.2.3", {{"x", "1.2.3"}}},
      {"x:.5", {{"x", 0.5f}}},
      {"n:99999999999", {{"n", "99999999999"}}},
      {"x:", {{"x", ""}}},
      {"k:v:ignored", {{"k", "v"}}},
      {"k:1;k:2", {{"k", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AnalyticsManager::ParseMessage(c.text), c.fields);
  }
}

// A game mode other than 0 is appended, so "Menu" in mode 2 becomes "Menu_2". The scene "None"
// sends nothing, nor does one whose name a subscriber has emptied.
TEST_F(AnalyticsManagerTest, SceneChangesAreScreenEvents) {
  Activate("Empty");
  AnalyticsManager::game_mode = 2;
  Activate("Menu");
  AnalyticsManager::game_mode = 0;
  Activate("None");
  engine::Action<std::string&, engine::Scene> blank = [](std::string& name, engine::Scene) {
    if (name == "Hidden") name.clear();
  };
  engine::Action<std::string&, engine::Scene> broken = [](std::string&, engine::Scene) { throw std::runtime_error("x"); };
  // The throwing subscriber goes in first, so "Hidden" vanishes only if the next one still runs
  // after the exception. It throws for both "Hidden" and "Map1", hence two logged exceptions.
  AnalyticsManager::OnScreenViewLog += broken;
  AnalyticsManager::OnScreenViewLog += blank;
  Activate("Hidden");
  Activate("Map1");
  const std::vector<Sent> expected = {
      {"LogScreen", {{"message", "Empty"}}}, {"LogScreen", {{"message", "Menu_2"}}}, {"LogScreen", {{"message", "Map1"}}}};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(engine.CountLogs(engine::LogType::Exception), 2) << "a throwing subscriber is logged, the event goes on";
}

}  // namespace
}  // namespace economy
