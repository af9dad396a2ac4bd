/*
 * Checks how JSON text is parsed and how its numbers are put into typed fields. Parse returns an
 * empty result, with a message if asked, for text that is broken or nested too deeply, where
 * ParseOrThrow throws. ToNumber then converts a value only if its kind and range suit the field,
 * and ReadNumber does this for a named field, also logging and counting each refusal. A refused
 * value leaves the field as it was.
 */
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// Valid JSON of exactly the given depth: 2 gives [[]].
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(JsonReaderTest, DeepNestingIsRefusedBeforeAnythingIsBuilt) {
  // The limit itself is still allowed; one level more is refused.
  EXPECT_TRUE(JsonReader::Parse(Nested(JsonReader::kMaxDepth)));
  std::string error;
  EXPECT_FALSE(JsonReader::Parse(Nested(JsonReader::kMaxDepth + 1), &error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  // A stored record of about 100 KB nested all the way down.
  EXPECT_FALSE(JsonReader::Parse<nlohmann::ordered_json>(R"({"a":)" + std::string(100000, '[')));
  EXPECT_FALSE(JsonReader::Parse(std::string(50000, '{')));
  EXPECT_THROW(JsonReader::ParseOrThrow(Nested(500)), nlohmann::json::parse_error);

  // Brackets inside strings, escaped quotes included, are text.
  const std::string text = R"({"a":")" + std::string(200, '[') + R"(\"[[[","b":[1]})";
  auto doc = JsonReader::Parse(text);
  ASSERT_TRUE(doc);
  // Reachable only if the escaped quote did not end the string early.
  EXPECT_EQ((*doc)["b"][0], 1);

  EXPECT_FALSE(JsonReader::Parse("{\"a\":", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_THROW(JsonReader::ParseOrThrow("{oops"), nlohmann::json::parse_error);
}

enum class Small : std::uint8_t { A = 0, B = 1 };

// The field type follows from out, so one JSON text can be tried on every type. Parsing goes
// straight to the library, leaving ToNumber as the only thing tested.
template <typename T>
bool Converts(const char* json, T& out) {
  return JsonReader::ToNumber(nlohmann::json::parse(json), out);
}

TEST(JsonReaderTest, NumbersConvertOnlyWhenTheyAreOfTheKindAndFitTheField) {
  struct Case {
    const char* json;
    bool asInt, asByte, asUnsigned, asFloat, asBool, asSmallEnum;
  };
  // Many rows sit on a type's edge: 255 and 300 for a byte, 2147483648 one above the largest int.
  // 3.0 counts as whole, while 3.5 is refused and not truncated. 1e300 is beyond a float, and true
  // is no number, just as 1 is no bool.
  const Case cases[] = {
      {"7", true, true, true, true, false, false},
      {"1", true, true, true, true, false, true},
      {"-1", true, false, false, true, false, false},
      {"255", true, true, true, true, false, false},
      {"300", true, false, true, true, false, false},
      {"2147483648", false, false, true, true, false, false},
      {"-2147483649", false, false, false, true, false, false},
      {"18446744073709551615", false, false, false, true, false, false},
      {"3.0", true, true, true, true, false, false},
      {"3.5", false, false, false, true, false, false},
      {"1e300", false, false, false, false, false, false},
      {"-1e300", false, false, false, false, false, false},
      {"true", false, false, false, false, true, false},
      {"\"5\"", false, false, false, false, false, false},
      {"null", false, false, false, false, false, false},
      {"[1]", false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // No row holds 42, so a field that still reads 42 was not written.
    int i = 42;
    std::uint8_t b = 42;
    unsigned u = 42;
    float f = 42.0f;
    bool flag = false;
    Small e = Small::A;
    EXPECT_EQ(Converts(c.json, i), c.asInt);
    EXPECT_EQ(Converts(c.json, b), c.asByte);
    EXPECT_EQ(Converts(c.json, u), c.asUnsigned);
    EXPECT_EQ(Converts(c.json, f), c.asFloat);
    EXPECT_EQ(Converts(c.json, flag), c.asBool);
    // An enumeration without named members takes any value of its underlying type.
    EXPECT_EQ(Converts(c.json, e), c.asByte);
    // A refused value leaves the field as it was.
    if (!c.asInt) {
      EXPECT_EQ(i, 42);
    }
    if (!c.asByte) {
      EXPECT_EQ(b, 42);
    }
  }
  // The same 1e300 fits a double, so the limit comes from the field's type.
  double d = 0;
  EXPECT_TRUE(Converts("1e300", d));
  EXPECT_EQ(d, 1e300);
}

TEST(JsonReaderTest, KeyCodesAreTakenOnlyWhenTheyAreKeys) {
  KeyCode key = KeyCode::None;
  EXPECT_TRUE(Converts("97", key));
  EXPECT_EQ(key, KeyCode::A);
  EXPECT_TRUE(Converts("293", key));
  EXPECT_EQ(key, KeyCode::F12);
  // These fall between or beyond the keys, such as 96 just below A and 294 just after F12. Fitting
  // the underlying type is not enough, and the key keeps its last good value.
  for (const char* bad : {"311", "999999", "-5", "96", "294"}) {
    EXPECT_FALSE(Converts(bad, key)) << bad;
    EXPECT_EQ(key, KeyCode::F12);
  }
}

TEST(JsonReaderTest, ReadNumberKeepsTheFieldAndNamesItWhenRefused) {
  test::TestEngine engine;
  auto doc = nlohmann::json::parse(R"({"lanes":1e300,"speed":12.5})");
  int lanes = 4;
  float speed = 0;
  int absent = 9;
  // The count is a running total, so the test compares it with the value before.
  const long long refused = JsonReader::RefusedFields();
  EXPECT_FALSE(JsonReader::ReadNumber(doc, "lanes", lanes, "Roads/Test"));
  EXPECT_TRUE(JsonReader::ReadNumber(doc, "speed", speed, "Roads/Test"));
  // A missing field is no refusal: it returns true, keeps the default and is not counted.
  EXPECT_TRUE(JsonReader::ReadNumber(doc, "absent", absent, "Roads/Test"));
  EXPECT_EQ(lanes, 4);
  EXPECT_EQ(speed, 12.5f);
  EXPECT_EQ(absent, 9);
  EXPECT_EQ(JsonReader::RefusedFields(), refused + 1);
  EXPECT_TRUE(engine.HasLog("Roads/Test: field 'lanes' 1e+300 is out of range", LogType::Error));

  EXPECT_NO_THROW(JsonReader::RequireAtMost(16, 16, "laneCount"));
  // Caught by hand to compare the message; FAIL reports the case where nothing is thrown.
  try {
    JsonReader::RequireAtMost(17, 16, "laneCount");
    FAIL() << "no throw";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "field 'laneCount' holds 17, at most 16");
  }
}

}  // namespace
}  // namespace engine
