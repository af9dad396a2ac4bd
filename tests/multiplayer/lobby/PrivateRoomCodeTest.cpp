// Private room codes: the region index up front, random digits after it, and how a
// joiner reads the region back.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/testing/TestEngine.h"
#include "multiplayer/lobby/PrivateRoomCode.h"

namespace multiplayer {
namespace {

TEST(PrivateRoomCodeTest, CodesNameTheRegionAndDrawSixRandomDigits) {
  engine::test::TestEngine t;
  ASSERT_EQ(PrivateRoomCode::Regions().size(), 15u);
  EXPECT_EQ(PrivateRoomCode::RegionIndex("eu"), 2);
  EXPECT_EQ(PrivateRoomCode::RegionIndex("cn"), 14);
  EXPECT_EQ(PrivateRoomCode::RegionIndex("mars"), -1);

  std::set<std::string> codes;
  std::set<char> digits;
  for (int i = 0; i < 200; ++i) {
    const std::string code = PrivateRoomCode::Make(2);
    ASSERT_EQ(code.size(), 8u) << code;
    EXPECT_EQ(code.substr(0, 2), "02");
    for (char c : code.substr(2)) {
      ASSERT_TRUE(c >= '0' && c <= '9') << code;
      digits.insert(c);
    }
    codes.insert(code);
  }
  // A million codes per region: 200 draws that repeat would be a broken source.
  EXPECT_GE(codes.size(), 199u);
  EXPECT_EQ(digits.size(), 10u);  // 9 is drawn too
  EXPECT_EQ(PrivateRoomCode::Make(14).substr(0, 2), "14");

  // No code for a region outside the list.
  EXPECT_EQ(PrivateRoomCode::Make(-1), "");
  EXPECT_EQ(PrivateRoomCode::Make(15), "");
  EXPECT_TRUE(t.HasLog("no region with the index 15"));
}

TEST(PrivateRoomCodeTest, TheFirstTwoCharactersReadAsARegionIndexOrNot) {
  engine::test::TestEngine t;
  struct Case {
    std::string code;
    bool ok;
    int index;
  };
  const Case cases[] = {
      {"02123456", true, 2},  {"14000000", true, 14}, {"00123", true, 0}, {"025312", true, 2},
      {"15123456", false, -1}, {"AB123456", false, -1}, {"-1123456", false, -1}, {"-01234", true, 0},
      {"2", false, -1},        {"", false, -1},          {"+1234", false, -1},   {" 21234", false, -1},
  };
  for (const Case& c : cases) {
    int index = 99;
    EXPECT_EQ(PrivateRoomCode::ReadRegionIndex(c.code, index), c.ok) << c.code;
    EXPECT_EQ(index, c.index) << c.code;
  }
}

}  // namespace
}  // namespace multiplayer
