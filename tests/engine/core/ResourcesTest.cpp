/*
 * Checks that loading JSON assets refuses paths with an embedded NUL and files that are malformed
 * or nested too deeply, and that each refusal is logged with the asset's name.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder);
    Resources::Reset(folder);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }

  // Must stay declared before folder, whose initializer asks the engine for its data path.
  test::TestEngine engine;
  std::filesystem::path folder = engine.DataPath() / "assets";
};

TEST_F(ResourcesTest, APathWithANulByteCannotCutOffTheJsonSuffix) {
  Write("secret", R"({"token":"x"})");
  Write("public.json", R"({"ok":true})");
  // The explicit length of 7 keeps the NUL in the string. A C function given this path plus a
  // suffix would stop at the NUL and open "secret", which exists.
  const std::string cut("secret\0", 7);
  EXPECT_FALSE(Resources::Exists(cut));
  EXPECT_FALSE(Resources::LoadJson(cut));
  EXPECT_TRUE(engine.HasLog("refusing asset path 'secret\\0'", LogType::Error));
  EXPECT_TRUE(Resources::LoadJson("public"));
}

TEST_F(ResourcesTest, DeeplyNestedOrBrokenAssetsAreRefusedNamingTheAsset) {
  Write("Deep.json", R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
  Write("Broken.json", R"({"a":)");
  EXPECT_FALSE(Resources::LoadJson("Deep"));
  EXPECT_TRUE(engine.HasLog("data asset 'Deep' is not valid JSON: nested deeper than 64 levels", LogType::Error));
  EXPECT_FALSE(Resources::LoadJson("Broken"));
  EXPECT_TRUE(engine.HasLog("data asset 'Broken' is not valid JSON", LogType::Error));
}

}  // namespace
}  // namespace engine
