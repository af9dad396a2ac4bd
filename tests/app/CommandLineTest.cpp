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
  EXPECT_DOUBLE_EQ(ok.seconds, 2.5);

  for (auto bad : std::vector<std::vector<std::string>>{
           {"--frames"}, {"--frames", "-1"}, {"--frames", "abc"}, {"--seconds", "0"}, {"--bogus"}, {"stray", "x"}}) {
    EXPECT_FALSE(CommandLine::Parse(bad).error.empty()) << bad[0];
  }
}
