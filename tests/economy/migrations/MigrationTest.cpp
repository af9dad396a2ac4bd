/*
 * Checks how version strings parse and compare, which migrations the applier runs and what version
 * it stores, and how the initial migration converts legacy saves. The applier cases use small
 * migrations that only note their run. The conversion tests lay the legacy saves into a folder of
 * their own and build a `Start` on it, whose constructor steps the engine until the applier is
 * done; `ExpectConverted` then compares the stored records with `kConverted`. The preference store
 * is reached through static calls, so one engine's scope closes before the next opens the same
 * folder, and what passes between them is what was saved there.
 */
#include "economy/migrations/MigrationApplier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "driving/cars/CarConfig.h"
#include "driving/cars/CarTuningSaveData.h"
#include "economy/migrations/CarTuning.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/ColorUtils.h"
#include "tests/economy/migrations/MigrationFixture.h"

namespace economy {
namespace {

namespace fs = std::filesystem;

TEST(MigrationVersionTest, AbsentPartsCompareLowest) {
  const char* ordered[] = {"0.9", "3.1", "3.1.0", "3.1.0.0", "3.1.0.1", "3.1.1", "3.1.4", "3.1.6", "3.2", "10.0"};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    SCOPED_TRACE(std::string(ordered[i]) + " < " + ordered[i + 1]);
    EXPECT_LT(MigrationVersion::Parse(ordered[i]), MigrationVersion::Parse(ordered[i + 1]));
    EXPECT_EQ(MigrationVersion::Parse(ordered[i]).ToString(), ordered[i]);
  }
  EXPECT_EQ(MigrationVersion::Parse("3.1.6"), MigrationVersion(3, 1, 6));
  // Two to four parts are accepted, so one part and five parts both fail, as do empty parts,
  // letters, signs and spaces. 99999999999 does not fit a 32-bit integer and must be refused like
  // any other bad text, with `invalid_argument` and not a range error.
  for (const char* bad : {"", "3", "3.1.6.7.8", "3.x", "-1.2", "3..1", "3.1.", " 3.1", "+3.1", "99999999999.1"}) {
    MigrationVersion version;
    EXPECT_FALSE(MigrationVersion::TryParse(bad, version)) << bad;
    EXPECT_THROW(MigrationVersion::Parse(bad), std::invalid_argument) << bad;
  }
}

// A migration that notes when it runs, and may throw.
class NotingMigration : public engine::Component, public IMigration {
 public:
  MigrationVersion after;
  // Borrowed from the test and shared by all its migrations, so the order of the entries is the
  // order of the runs. `Apply` uses it unchecked, so it must be set first.
  std::vector<std::string>* ran = nullptr;
  bool fails = false;
  // The same low version for every instance, so the cases differ by `after` alone.
  MigrationVersion VersionBefore() const override { return MigrationVersion(0, 0); }
  MigrationVersion VersionAfter() const override { return after; }
  engine::Routine Apply() override {
    co_await engine::NextFrame{};  // the applier waits for each
    // Thrown after the frame wait, so the error comes out of a resumed routine and not out of the
    // call to `Apply`; the failed version is never noted in `ran`.
    if (fails) throw std::runtime_error("migration failed");
    ran->push_back(after.ToString());
  }
  engine::Routine Revert() override { co_return; }
};

// A migration runs when its `after` lies above the stored version and not above the app's. With
// 1.5 stored and app 9.0, that leaves 2.0 and 9.0. With app 1.2 and nothing stored, only 1.0 runs,
// yet 1.2 is written: the app's version, not that of the last migration. When 1.5 throws, 1.0 has
// already run but no version is stored.
TEST(MigrationApplierTest, RunsTheMigrationsBetweenTheStoredAndTheAppVersionInOrder) {
  struct Case {
    const char* name;
    const char* app;
    std::optional<std::string> stored;
    const char* failing;  // the migration that throws, if any
    std::vector<std::string> ran;
    // None means the run must leave the stored version as it was.
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {"first start", "2.0", std::nullopt, nullptr, {"1.0", "1.5", "2.0"}, "2.0"},
      {"later start", "2.0", "2.0", nullptr, {}, "2.0"},
      {"after an update", "9.0", "1.5", nullptr, {"2.0", "9.0"}, "9.0"},
      {"a migration newer than the app waits", "1.2", std::nullopt, nullptr, {"1.0"}, "1.2"},
      {"an unreadable stored version counts as none", "2.0", "two", nullptr, {"1.0", "1.5", "2.0"}, "2.0"},
      {"an unreadable app version runs nothing", "dev", std::nullopt, nullptr, {}, std::nullopt},
      {"a failing migration ends the run", "9.0", std::nullopt, "1.5", {"1.0"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine engine;
    engine::Application::SetVersion(c.app);
    if (c.stored) engine::PlayerPrefs::SetString("migration_version", *c.stored);
    std::vector<std::string> ran;
    MigrationApplier* applier = nullptr;
    {
      // The migrations' fields and the applier's list are filled in after `AddComponent`, so the
      // batch stays open until the end of this block, when everything is in place.
      engine::AwakeBatch batch;
      auto* go = engine::GameObject::Create("migrations");
      std::vector<framework::EngineObjectReference<IMigration>> listed;
      // Deliberately out of order: the ascending order expected in `ran` has to come from the
      // applier.
      for (const char* version : {"2.0", "9.0", "1.0", "1.5"}) {
        auto* migration = go->AddComponent<NotingMigration>();
        migration->after = MigrationVersion::Parse(version);
        migration->ran = &ran;
        // The null test must come first, because building a `std::string` from a null pointer is
        // undefined.
        migration->fails = c.failing && std::string(c.failing) == version;
        listed.emplace_back(migration);
      }
      applier = go->AddComponent<MigrationApplier>();
      applier->m_migrations = listed;
    }
    // Holds for every case, so the applier must also report itself done after a migration has
    // thrown or when the app version cannot be read.
    ASSERT_TRUE(engine.StepUntil([&] { return applier->IsDone(); }, 100));
    EXPECT_EQ(ran, c.ran);
    if (c.written) {
      EXPECT_EQ(engine::PlayerPrefs::GetString("migration_version"), *c.written);
    } else {
      EXPECT_EQ(engine::PlayerPrefs::GetString("migration_version"), c.stored.value_or(""));
    }
  }
}

// With an empty list the applier is done as soon as it is added, without a single frame, and does
// not even record the app version.
TEST(MigrationApplierTest, NoMigrationsWriteNothing) {
  engine::test::TestEngine engine;
  auto* applier = engine::GameObject::Create("migrations")->AddComponent<MigrationApplier>();
  EXPECT_TRUE(applier->IsDone());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("migration_version"));
}

// ---- the initial migration over the legacy saves ----

struct Start {
  // Declared before `systems`, so the engine is running when the constructor body creates the
  // components that `systems` points to.
  engine::test::TestEngine engine;
  test::MigrationSystems systems;

  // The app version is set before the systems are made, because the applier chooses its migrations
  // by it.
  Start(const fs::path& data, const char* appVersion) : engine(Options(data)) {
    engine::Application::SetVersion(appVersion);
    systems = test::MakeMigrationSystems();
    engine.StepUntil([&] { return systems.applier->IsDone(); }, 100);
  }
  // Static because the constructor needs it before the object exists, and because tests use it to
  // open a plain engine on the folder without migrating.
  static engine::test::TestEngine::Options Options(const fs::path& data) {
    engine::test::TestEngine::Options options;
    options.dataPath = data;
    return options;
  }
  // Parses the stored text directly, without the game's loader, so a car that has no record gives
  // none and cannot be mistaken for one holding default values. Text that is not JSON makes the
  // parse throw.
  std::optional<driving::CarTuningSaveData> Tuning(const std::string& car) const {
    std::string text = engine::PlayerPrefs::GetString(driving::CarConfig::GetTuningPrefsKey(car));
    if (text.empty()) return std::nullopt;
    return nlohmann::json::parse(text).get<driving::CarTuningSaveData>();
  }
  std::optional<driving::MapRecordsSaveData> Records(const std::string& scene) const {
    std::string text = engine::PlayerPrefs::GetString(driving::MapConfig::GetRecordsPrefsKey(scene));
    if (text.empty()) return std::nullopt;
    return nlohmann::json::parse(text).get<driving::MapRecordsSaveData>();
  }
};

// The process id and the test name keep folders apart when tests run side by side. The folder is
// also cleared beforehand, since a run that was interrupted may have left saves in it.
class InitialMigrationTest : public ::testing::Test {
 protected:
  InitialMigrationTest() {
    data = fs::temp_directory_path() / ("laneshift-migration-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data);
    fs::create_directories(data);
  }
  ~InitialMigrationTest() override { fs::remove_all(data); }
  // Laying the saves needs an open preference store, hence the short-lived engine; it is gone on
  // return, so a `Start` can open the folder next.
  void LaySaves() {
    engine::test::TestEngine lay(Start::Options(data));
    test::LayLegacySaves(data);
  }
  fs::path data;
};

struct Expected {
  const char* car;
  // Each pair is the current stage, then the highest one purchased.
  driving::PurchasedTuning engine, brakes, maxSpeed, handling;
  engine::Color paint, wheels;
  std::optional<engine::Color> interior;  // none: the car's default
};

// Every legacy tuning of the fixtures, as the current record must hold it.
const Expected kConverted[] = {
    {"rookie", {2, 2}, {0, 1}, {1, 2}, {3, 3}, {0.9f, 0.1f, 0.1f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, std::nullopt},
    {"street", {1, 3}, {1, 1}, {0, 0}, {0, 2}, {0.1f, 0.3f, 0.9f, 0.8f}, {1, 1, 1, 1}, engine::Color(0.85f, 0.8f, 0.7f, 1)},
    // Acceleration (5, 4) is stage 3 of 4; braking -1 is stage 0; interior 7 does not exist.
    {"coupe", {3, 4}, {0, 0}, {3, 4}, {2, 3}, {0.95f, 0.75f, 0.1f, 0.9f}, {0.05f, 0.05f, 0.05f, 1}, std::nullopt},
    {"muscle", {3, 3}, {1, 2}, {2, 3}, {1, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.6f, 0.6f, 0.6f, 1}, engine::Color(0.6f, 0.45f, 0.3f, 1)},
    {"rally", {0, 0}, {2, 2}, {0, 1}, {3, 3}, {1, 0.5f, 0, 1}, {0, 0, 0, 1}, std::nullopt},
};

void ExpectConverted(const Start& start) {
  for (const Expected& e : kConverted) {
    SCOPED_TRACE(e.car);
    auto record = start.Tuning(e.car);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(record);
    auto car = start.systems.catalogue->GetCarResource(e.car);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(record->id, e.car);
    EXPECT_EQ(record->skinId, "");
    auto stage = [](const driving::PurchasedTuning& t) { return std::pair<int, int>(t.current, t.max); };
    EXPECT_EQ(stage(record->engineTuning), stage(e.engine));
    EXPECT_EQ(stage(record->brakesTuning), stage(e.brakes));
    EXPECT_EQ(stage(record->maxSpeedTuning), stage(e.maxSpeed));
    EXPECT_EQ(stage(record->handlingTuning), stage(e.handling));
    // Colours are compared in the encoded form the record holds, so any rounding by the encoding
    // affects both sides alike.
    EXPECT_EQ(record->m_paintColor, framework::ColorUtils::EncodeSDR_RGBA(e.paint));
    EXPECT_EQ(record->m_wheelPaintColor, framework::ColorUtils::EncodeSDR_RGBA(e.wheels));
    EXPECT_EQ(record->m_attenuationColor, 0);
    // Without an expected interior the car's own default from the catalogue must be stored, as for
    // the coupe, whose legacy index matches no colour.
    EXPECT_EQ(record->m_interiourColor,
              framework::ColorUtils::EncodeSDR_RGBA(e.interior.value_or(car->config().defaultInteriourColor())));
  }
  EXPECT_FALSE(start.Tuning("hyper")) << "a car without legacy data keeps its default";
  EXPECT_EQ(start.Records("Lakeside")->maxScore, 15400);
  EXPECT_EQ(start.Records("Lakeside")->maxDrift, 820);
  EXPECT_EQ(start.Records("Lakeside")->maxSpeed, 231);
  EXPECT_EQ(start.Records("Riverbend")->maxScore, 9100);
  EXPECT_EQ(start.Records("Riverbend")->maxDrift, 0);
  EXPECT_EQ(start.Records("Highland")->maxScore, 0);
}

TEST_F(InitialMigrationTest, ConvertsEveryLegacyTuningAndMapRecordOnce) {
  LaySaves();
  {
    Start start(data, "3.1.6");
    EXPECT_TRUE(start.engine.HasLog("Applying Initial Migration 3.1.4 -> 3.1.6."));
    EXPECT_TRUE(start.engine.HasLog("Successfully updated Car Tuning Data for 'coupe'."));
    EXPECT_TRUE(start.engine.HasLog("Finished applying Initial Migration 3.1.4 -> 3.1.6."));
    ExpectConverted(start);
    EXPECT_EQ(engine::PlayerPrefs::GetString("migration_version"), "3.1.6");
    EXPECT_FALSE(fs::exists(data / "muscle.json")) << "an imported file goes";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("muscleTuningData")) << "its text moved into the legacy key";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("rookieTuningData")) << "legacy keys stay";
    for (const auto& log : start.engine.Logs()) {
      EXPECT_NE(log.type, engine::LogType::Error) << log.text;
    }
  }
  // The stored version now equals the app's, so no migration lies between them, and the records
  // read here are those the first start saved.
  Start next(data, "3.1.6");
  EXPECT_TRUE(next.engine.HasLog("Migration Version: 3.1.6"));
  EXPECT_FALSE(next.engine.HasLog("Applying Initial Migration"));
  ExpectConverted(next);
}

// The migration leads to 3.1.6, so app 3.1.5 skips it but still stores 3.1.5. After the update
// 3.1.6 lies above the stored version and the migration runs, although it is declared as starting
// from 3.1.4.
TEST_F(InitialMigrationTest, AnOlderAppWaitsForItsUpdate) {
  LaySaves();
  {
    Start start(data, "3.1.5");
    EXPECT_FALSE(start.engine.HasLog("Applying Initial Migration"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("migration_version"), "3.1.5");
    EXPECT_FALSE(start.Tuning("rookie"));
    EXPECT_TRUE(fs::exists(data / "muscle.json"));
  }
  Start updated(data, "3.1.6");
  ExpectConverted(updated);
  EXPECT_EQ(engine::PlayerPrefs::GetString("migration_version"), "3.1.6");
}

// Each car and map is converted or skipped on its own: one already converted, one with
// no legacy data or one whose legacy text is broken never stops the others.
TEST_F(InitialMigrationTest, CarsThatNeedNothingOrCannotBeReadAreSkippedOneByOne) {
  LaySaves();
  {
    engine::test::TestEngine prepare(Start::Options(data));
    // The underscore tells the keys apart: `rookie_TuningData` is a current record, which marks
    // the car as converted, while `streetTuningData` below is legacy text still to be read.
    engine::PlayerPrefs::SetString("rookie_TuningData", R"({"id":"rookie","skinId":"flames"})");
    engine::PlayerPrefs::SetString("streetTuningData", "{broken");
    engine::PlayerPrefs::SetString("Lakeside_Records", R"({"id":"Lakeside","maxScore":99})");
    engine::PlayerPrefs::Save();
  }
  Start start(data, "3.1.6");
  EXPECT_EQ(start.Tuning("rookie")->skinId, "flames") << "a current record is left alone";
  EXPECT_FALSE(start.Tuning("street"));
  EXPECT_TRUE(start.engine.HasLog("the legacy tuning of 'street' cannot be read", engine::LogType::Error));
  EXPECT_EQ(engine::PlayerPrefs::GetString("streetTuningData"), "{broken") << "the broken text stays";
  EXPECT_EQ(start.Tuning("coupe")->engineTuning.current, 3) << "the next car is converted";
  EXPECT_TRUE(start.Tuning("muscle"));
  EXPECT_EQ(start.Records("Lakeside")->maxScore, 99);
  EXPECT_EQ(start.Records("Riverbend")->maxScore, 9100);
  // One unreadable car does not hold the version back, unlike a migration that throws.
  EXPECT_EQ(engine::PlayerPrefs::GetString("migration_version"), "3.1.6");
}

// `requireDefault` is an output: true when neither a key nor a file was found, false when a saved
// tuning was loaded.
TEST(CarTuningTest, LoadsTheKeyThenTheFileElseADefault) {
  engine::test::TestEngine engine;
  bool requireDefault = false;
  CarTuning none = CarTuning::Load("ghost", requireDefault);
  EXPECT_TRUE(requireDefault);
  EXPECT_EQ(none.ownedIntColors, (std::vector<int>{0}));
  EXPECT_EQ(none.bodyColor, engine::Color(0, 0, 0, 0));
  for (const char* name : {"../ghost", "a/b", "", ".."}) {
    CarTuning::Load(name, requireDefault);
    EXPECT_TRUE(requireDefault) << "no file outside the data folder: " << name;
  }

  CarTuning saved;
  saved.acceleration = {2, 3};
  CarTuning::Save("kart", saved);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("kartTuningData"));
  // An empty name must not write a record under the bare suffix.
  CarTuning::Save("", saved);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TuningData"));
  EXPECT_EQ(CarTuning::Load("kart", requireDefault).acceleration, (engine::Vector2Int{2, 3}));
  EXPECT_FALSE(requireDefault);

  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before `Load` reads it.
  std::ofstream(engine.DataPath() / "bad.json") << "[1,2";
  EXPECT_THROW(CarTuning::Load("bad", requireDefault), std::runtime_error);
  EXPECT_TRUE(fs::exists(engine.DataPath() / "bad.json")) << "an unreadable file stays";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("badTuningData"));
}

}  // namespace
}  // namespace economy
