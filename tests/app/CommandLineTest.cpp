#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::CommandLine;

TEST(CommandLineTest, ParsesOptionsAndRejectsBadOnes) {
  auto ok = CommandLine::Parse({"--headless", "--frames", "5", "--seed", "42", "--data", "/tmp/x", "--seconds", "2.5"});
  EXPECT_TRUE(ok.error.empty());
  EXPECT_TRUE(ok.headless);
  EXPECT_EQ(ok.frames, 5);
  EXPECT_EQ(ok.seed, 42u);
  EXPECT_EQ(ok.dataDir, "/tmp/x");
  EXPECT_EQ(ok.seconds, 2.5);
  EXPECT_FALSE(CommandLine::Parse({}).seconds);

  struct Bad {
    std::vector<std::string> args;
    const char* says;
  };
  const Bad bad[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "abc"}, "--frames needs a whole number"},
      {{"--frames", "99999999999"}, "--frames needs a whole number"},
      {{"--seconds", "0"}, "--seconds needs a number"},
      {{"--seconds", "nan"}, "--seconds needs a number"},
      {{"--seconds", "inf"}, "--seconds needs a number"},
      {{"--seconds", "1e300"}, "--seconds needs a number"},
      {{"--seconds", ""}, "--seconds needs a number"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      // An unknown option is named as unknown wherever it stands.
      {{"--bogus"}, "unknown option --bogus"},
      {{"--headless", "--bogus", "3"}, "unknown option --bogus"},
      {{"--frames", "3", "--bogus"}, "unknown option --bogus"},
      {{"stray", "x"}, "unexpected argument stray"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.args[0]);
    EXPECT_EQ(CommandLine::Parse(b.args).error.rfind(b.says, 0), 0u) << CommandLine::Parse(b.args).error;
  }
  EXPECT_TRUE(CommandLine::Parse({"--frames", "3", "--help"}).help);
  EXPECT_TRUE(CommandLine::Parse({"-h"}).help);
}
