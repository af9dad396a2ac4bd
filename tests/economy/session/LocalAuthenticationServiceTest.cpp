/*
 * Checks how the local player name is read, made up and changed, with PlayerPrefs as its only
 * store. Reading replaces a missing or blank name with a generated one and saves it; setting trims
 * the text, checks its length and throws when it refuses.
 */
#include "economy/session/LocalAuthenticationService.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/testing/TestEngine.h"

namespace economy {
namespace {

TEST(LocalAuthenticationServiceTest, MissingOrBlankNamesGetAGeneratedOneThatStays) {
  engine::test::TestEngine engine;
  LocalAuthenticationService service;
  // The null pointer stands for a key that is absent. The last text holds no ASCII blanks and must
  // still count as blank.
  for (const char* stored : {static_cast<const char*>(nullptr), " \t ", "\xC2\xA0\xE3\x80\x80"}) {
    SCOPED_TRACE(stored ? stored : "<absent>");
    if (stored) {
      engine::PlayerPrefs::SetString(LocalAuthenticationService::UserNameKey, stored);
    } else {
      engine::PlayerPrefs::DeleteKey(LocalAuthenticationService::UserNameKey);
    }
    std::string name = service.GetUserName();
    // The number has four digits and no leading zero, so it runs from 1000 to 9999.
    EXPECT_TRUE(std::regex_match(name, std::regex("Player_[1-9][0-9]{3}"))) << name;
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalAuthenticationService::UserNameKey), name);
    // A second call must find the saved name and not draw another.
    EXPECT_EQ(service.GetUserName(), name);
  }
}

// Sixteen units pass and seventeen do not. Neither bytes nor visible characters are counted: 32
// bytes of accented letters fit, while 9 cars at two units each make 18.
TEST(LocalAuthenticationServiceTest, SetUserNameTrimsAndChecksTheLength) {
  engine::test::TestEngine engine;
  LocalAuthenticationService service;
  struct Case {
    std::string typed;
    std::string stored;  // empty: refused
    std::string error;
  };
  const Case cases[] = {
      {"  Ann  ", "Ann", ""},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", ""},
      {"ABCDEFGHIJKLMNOPQ", "", "User name is longer than 16 characters."},
      {" \t\n", "", "Empty user name."},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       ""},  // 16 accented letters: 32 bytes, 16 units
      {"\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97"
       "\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97",
       "", "User name is longer than 16 characters."},  // 9 cars: 18 units
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A known name is stored first, so a refused one can be shown to leave it in place.
    engine::PlayerPrefs::SetString(LocalAuthenticationService::UserNameKey, "Before");
    if (c.error.empty()) {
      service.SetUserName(c.typed);
      EXPECT_EQ(service.GetUserName(), c.stored);
    } else {
      try {
        service.SetUserName(c.typed);
        // Reached only when nothing was thrown; without it an accepted bad name could slip past
        // the message check.
        ADD_FAILURE() << "accepted";
      } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
      }
      EXPECT_EQ(service.GetUserName(), "Before");
    }
  }
}

}  // namespace
}  // namespace economy
