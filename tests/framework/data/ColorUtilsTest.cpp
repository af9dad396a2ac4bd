/*
 * Packs colors into 32-bit integers and back, and checks the exact bytes, the stability of
 * repeated conversion and the tolerance of the comparison.
 */
#include <gtest/gtest.h>

#include "framework/data/ColorUtils.h"

using framework::ColorUtils;
using engine::Color;

namespace {

std::uint32_t Bytes(const Color& c) { return static_cast<std::uint32_t>(ColorUtils::EncodeSDR_RGBA(c)); }

TEST(ColorUtilsTest, PacksRedInTheTopByteWithFlooredClampedChannels) {
  // Flooring shows here: 0.5 * 255 is 127.5, which becomes 127, or 0x7F; rounding would give 0x80.
  EXPECT_EQ(Bytes(Color(0.5f, 0.5f, 0.5f, 0.5f)), 0x7F7F7F7Fu);
  EXPECT_EQ(Bytes(Color(1.5f, -0.2f, 0.0f, 1.0f)), 0xFF0000FFu);
  EXPECT_EQ(ColorUtils::EncodeSDR_RGBA(Color(1, 1, 1, 1)), -1);
  Color full = ColorUtils::DecodeSDR_RGBA(-1);
  EXPECT_NEAR(full.r, 0.9999978f, 1e-6f);
  EXPECT_EQ(ColorUtils::DecodeSDR_RGBA(0x11223344).g, 0x22 * ColorUtils::c_multiplier);
}

TEST(ColorUtilsTest, EveryByteSurvivesDecodeAndEncode) {
  for (std::uint32_t b = 0; b < 256; ++b) {
    auto packed = static_cast<std::int32_t>(b << 24 | b << 16 | b << 8 | b);
    std::int32_t again = packed;
    // Because encoding floors, a decoded value slightly too low would lose one step each round.
    for (int round = 0; round < 5; ++round) again = ColorUtils::EncodeSDR_RGBA(ColorUtils::DecodeSDR_RGBA(again));
    EXPECT_EQ(again, packed) << "byte " << b;
  }
}

TEST(ColorUtilsTest, ApproximatelyAllowsOneStep) {
  // One step is 1/255, about 0.00392: a difference of 0.0039 passes and 0.005 does not.
  EXPECT_TRUE(ColorUtils::Approximately(0.5f, 0.5039f));
  EXPECT_FALSE(ColorUtils::Approximately(0.5f, 0.505f));
  EXPECT_TRUE(ColorUtils::Approximately(Color(0.5f, 0.2f, 0.1f, 1), Color(0.5039f, 0.2f, 0.1f, 1)));
  EXPECT_FALSE(ColorUtils::Approximately(Color(0.5f, 0.2f, 0.1f, 1), Color(0.5f, 0.2f, 0.1f, 0.9f)));
}

}  // namespace
