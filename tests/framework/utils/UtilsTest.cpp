/*
 * Pins down the general helpers in Utils and the two random pickers beside it. Tests that read the
 * clock or the preferences create a TestEngine first and fix the time through the DateTime
 * overrides, so results don't depend on the machine. Tests whose outcome hangs on random draws
 * seed engine::Random themselves; where one test seeds repeatedly, it is to take the same draw
 * again. Many cases sit at the edges: missing or garbled text, indices out of range and empty
 * lists.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/localization/Languages.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/testing/TestEngine.h"
#include "framework/utils/RandomList.h"
#include "framework/utils/Utils.h"
#include "framework/utils/WeightedRandom.h"

namespace framework {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using Language = content::Languages::Language;

TEST(UtilsTest, TimeStampIsLocalBinaryDateText) {
  engine::test::TestEngine t;
  DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(3));
  // Noon UTC is 15:00 local at the +3 hour offset. The text holds the local time together with its
  // kind, so converting back gives noon again.
  DateTime::SetNowOverride(DateTime(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
  Utils::SetCurrentTimeToPref("LastTime");
  std::string text = engine::PlayerPrefs::GetString("LastTime");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], '-');  // a local time has the top bit set
  DateTime stored = DateTime::FromBinary(std::stoll(text));
  EXPECT_EQ(stored.Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(stored.ToUniversalTime(), DateTime(2024, 5, 1, 12, 0, 0));
}

TEST(UtilsTest, HasTimePassed) {
  engine::test::TestEngine t;
  const DateTime now(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc);
  DateTime::SetNowOverride(now);
  // Builds a stamp in the form SetCurrentTimeToPref stores: the binary value of a local time, as
  // decimal text.
  auto stamp = [&](TimeSpan ago) { return std::to_string(now.ToLocalTime().Add(-ago).ToBinary()); };
  struct Case {
    const char* name;
    std::string stored;
    bool defVal;
    bool passed;
  };
  // Text that is no number or no valid date gives the default. The last three cases have a default
  // opposite to the expected answer, so falling back to it would fail them. Exactly one day does
  // not count as passed; it takes more.
  const std::vector<Case> cases = {
      {"missing", "", true, true},
      {"missing, default false", "", false, false},
      {"garbage", "12ab", true, true},
      {"not a date", std::to_string((std::int64_t{1} << 62) | (DateTime::MaxTicks + 1)), false, false},
      {"a day and a second ago", stamp(TimeSpan::FromDays(1) + TimeSpan::FromSeconds(1)), false, true},
      {"exactly a day ago", stamp(TimeSpan::FromDays(1)), true, false},
      {"an hour ago", stamp(TimeSpan::FromHours(1)), true, false},
  };
  for (const Case& c : cases) {
    // The cases share one key, so a stamp left by an earlier case must be deleted to make it
    // missing.
    if (!c.stored.empty()) engine::PlayerPrefs::SetString("Stamp", c.stored);
    else engine::PlayerPrefs::DeleteKey("Stamp");
    EXPECT_EQ(Utils::HasTimePassed("Stamp", 1, c.defVal), c.passed) << c.name;
  }
}

TEST(UtilsTest, UidIsMadeOnceAndSaved) {
  engine::test::TestEngine t;
  std::string uid = Utils::GetUID();
  // The fixed 4 and the [89ab] digit are the version and variant marks of a random UUID.
  EXPECT_TRUE(std::regex_match(uid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << uid;
  EXPECT_EQ(Utils::GetUID(), uid);
  t.Step();  // saved in the next frame
  engine::PlayerPrefs::Open(t.DataPath() / "prefs.db");
  EXPECT_EQ(engine::PlayerPrefs::GetString(Utils::kUidKey), uid);
}

TEST(UtilsTest, Md5Sum) {
  EXPECT_EQ(Utils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utils::Md5Sum("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(UtilsTest, ToEnum) {
  struct Case {
    const char* text;
    Language expected;
  };
  // Case and surrounding spaces are ignored, and a number is taken as the enumerator's value.
  // Unknown or empty text gives the fallback, or None when no fallback is passed.
  for (const Case& c : {Case{"english", Language::English}, Case{" GERMAN ", Language::German},
                        Case{"SerboCroatian", Language::SerboCroatian}, Case{"30", Language::Russian},
                        Case{"klingon", Language::Spanish}, Case{"", Language::Spanish}}) {
    EXPECT_EQ(Utils::ToEnum(c.text, Language::Spanish), c.expected) << c.text;
  }
  EXPECT_EQ(Utils::ToEnum<Language>("klingon"), Language::None);
}

TEST(UtilsTest, UnencodeHtmlDropsNumericReferences) {
  // References are removed, not decoded, and each one separately: the space between the two
  // survives. Without the closing semicolon the text is left alone.
  EXPECT_EQ(Utils::UnencodeHtml("Caf&#233; &#8364;5"), "Caf 5");
  EXPECT_EQ(Utils::UnencodeHtml("50&#37 off"), "50&#37 off");
  EXPECT_EQ(Utils::UnencodeHtml("a&#1;&#2;b"), "ab");
}

TEST(UtilsTest, Copies) {
  const std::vector<int> three{1, 2, 3};
  // An index outside the list, -1 or 3 here, gives an unchanged copy instead of an error.
  EXPECT_EQ(Utils::CopyAndRemoveAt(three, -1), three);
  EXPECT_EQ(Utils::CopyAndRemoveAt(three, 3), three);
  EXPECT_EQ(Utils::CopyAndRemoveAt(three, 1), (std::vector<int>{1, 3}));
  EXPECT_EQ(Utils::CopyAndAddToEnd(std::vector<int>{}, 4), std::vector<int>{4});
  EXPECT_EQ(Utils::ConvertToString(three), "Length = 3\n0:\t1\n1:\t2\n2:\t3\n");
}

TEST(UtilsTest, ShuffleOfTwoSwapsOrNotOfOneNever) {
  engine::Random::InitState(7);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 100; ++i) {
    std::vector<int> two{1, 2};
    Utils::ShuffleThis(two);
    seen.insert(two);
  }
  EXPECT_EQ(seen.size(), 2u);
  std::vector<int> one{9};
  Utils::ShuffleThis(one);
  EXPECT_EQ(one, std::vector<int>{9});
}

TEST(UtilsTest, RandomIndexWithoutAMatchIsTheStart) {
  const std::vector<int> list{1, 2, 3, 4, 5};
  engine::Random::InitState(11);
  // Takes the draw that GetRandomIndex will make from the same seed. A search that finds nothing
  // returns this start index and no marker, so callers can't tell a miss from a hit by the result.
  int start = engine::Random::Range(0, 5);
  engine::Random::InitState(11);
  EXPECT_EQ(Utils::GetRandomIndex(list, [](int v) { return v > 10; }), start);
  engine::Random::InitState(11);
  EXPECT_EQ(list[Utils::GetRandomIndex(list, [](int v) { return v == 4; })], 4);
  EXPECT_THROW(Utils::GetRandomIndex(std::vector<int>{}, [](int) { return true; }), std::invalid_argument);
}

TEST(RandomListTest, HandsOutAShuffledCycleAndReshufflesOnlyOnBigChanges) {
  engine::Random::InitState(3);
  RandomList<int> list(std::vector<int>{10, 20, 30});
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) got.push_back(list.Get());
  // Get moves the index on before it reads, so a fresh list hands out element 1 first and element
  // 0 at the end of the cycle.
  EXPECT_EQ(got, (std::vector<int>{list[1], list[2], list[0], list[1]}));
  list.push_back(40);
  list.Get();
  // Four calls left the index at 1. Growing from 3 to 4 elements keeps the cycle, so the fifth
  // call moves to 2; growing to 6 reshuffles.
  EXPECT_EQ(list.index, 2);  // same cycle
  list.push_back(50);
  list.push_back(60);
  list.Get();
  EXPECT_EQ(list.index, 1);  // reshuffled, the cycle starts over
  EXPECT_EQ(RandomList<int>().Get(), 0);
}

TEST(WeightedRandomTest, Lookups) {
  // Lookups are running shares of the total: 1/4 = 0.25, then (1 + 3)/4 = 1. A needle equal to an
  // entry belongs to that entry.
  EXPECT_EQ(WeightedRandom::CalcLookups({1, 3}), (std::vector<float>{0.25f, 1.0f}));
  EXPECT_EQ(WeightedRandom::BinarySearch(0.25f, {0.25f, 1.0f}), 0);
  EXPECT_EQ(WeightedRandom::BinarySearch(0.3f, {0.25f, 1.0f}), 1);
  EXPECT_EQ(WeightedRandom::BinarySearch(0.3f, {1.0f}), 0);
  EXPECT_EQ(WeightedRandom::RandomW({}), -1);
  // Shares that sum to just under 1: a draw of 1 still lands in the list.
  const std::vector<float> lookups = WeightedRandom::CalcLookups({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f});
  // Guards the premise: without a rounding gap below 1, the needles that follow would not reach
  // past the last entry.
  ASSERT_LT(lookups.back(), 1.0f);
  for (float needle : {1.0f, 0.9999999f, lookups.back()}) EXPECT_EQ(WeightedRandom::BinarySearch(needle, lookups), 6) << needle;
  EXPECT_EQ(WeightedRandom::BinarySearch(2.0f, {0.25f, 1.0f}), 1);
}

}  // namespace
}  // namespace framework
