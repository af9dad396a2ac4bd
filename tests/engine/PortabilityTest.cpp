#include "engine/core/Portability.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// UTF-8 text: its bytes above 0x7F are negative as a signed char (x86-64) and large
// as an unsigned one (aarch64).
TEST(Portability, TextBytesReadTheSameOnEveryProcessor) {
  constexpr std::string_view text = "Z\xC3\xBC\xE2\x82\xAC";  // "Zü€"
  constexpr std::array<std::uint8_t, 6> expected{0x5A, 0xC3, 0xBC, 0xE2, 0x82, 0xAC};
  ASSERT_EQ(text.size(), expected.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(ByteValue(text[i]), expected[i]) << "byte " << i;
  }
  // Widened without sign extension (not 0xFFFFFFC3), and ordered above ASCII.
  EXPECT_EQ(std::uint32_t{ByteValue(text[1])}, 0xC3u);
  EXPECT_GT(ByteValue(text[1]), ByteValue(text[0]));
}

TEST(Portability, PackedValuesHaveOneByteOrder) {
  std::array<std::uint8_t, 8> bytes{};
  StoreLittleEndian<std::uint64_t>(0x0807060504030201u, bytes.data());
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(LoadLittleEndian<std::uint64_t>(bytes.data()), 0x0807060504030201u);
  EXPECT_EQ(LoadLittleEndian<std::uint32_t>(bytes.data()), 0x04030201u);
  EXPECT_EQ(LoadLittleEndian<std::uint16_t>(bytes.data()), 0x0201u);

  // Memory order agrees with the explicit form, so a value copied as memory (vertex
  // colours, blobs) has the same bytes on both processors.
  std::uint32_t native = 0;
  std::memcpy(&native, bytes.data(), sizeof native);
  EXPECT_EQ(native, 0x04030201u);

  // A float's bits are the same IEEE 754 pattern on both.
  StoreLittleEndian(std::bit_cast<std::uint32_t>(-1.5f), bytes.data());
  EXPECT_EQ(LoadLittleEndian<std::uint32_t>(bytes.data()), 0xBFC00000u);
  EXPECT_EQ(bytes[3], 0xBF);
}

}  // namespace
}  // namespace engine

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// The same stored values come back bit for bit on both processors, and the shared
// generator draws the same sequence, so saves and seeded rides agree across them.
TEST(Portability, StoredValuesAndSeededDrawsAreFixed) {
  test::TestEngine t;
  PlayerPrefs::SetFloat("f", 0.1f);
  PlayerPrefs::SetInt("i", -7);
  PlayerPrefs::SetString("s", "Z\xC3\xBC\xE2\x82\xAC");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(t.DataPath() / "prefs.db"));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f")), 0x3DCCCCCDu);
  EXPECT_EQ(PlayerPrefs::GetInt("i"), -7);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "Z\xC3\xBC\xE2\x82\xAC");

  Random::InitState(2026);
  std::array<int, 4> draws{};
  for (int& d : draws) d = Random::Range(0, 1000);
  EXPECT_EQ(draws, (std::array<int, 4>{240, 915, 29, 27}));
}

}  // namespace
}  // namespace engine
