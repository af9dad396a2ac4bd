#pragma once
// Pictures of the content catalogue for the garage's tests: a small PNG, and a
// catalogue whose pack "here" is on the device and whose pack "away" is only on the
// content host (so its pictures count as not downloaded).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"
#include "tests/platform/content/ContentHostFixture.h"

namespace garage::test {

inline std::string Png(engine::test::TestEngine& t, engine::Color32 colour) {
  engine::Texture2D image(4, 4, colour);
  const auto file = t.DataPath() / "picture.png";
  EXPECT_TRUE(engine::ImageFile::SavePng(image, file));
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every key is a picture of that kind ("texture" or "sprite"), stored as key + ".png".
inline void UsePictures(engine::test::TestEngine& t, platform::test::ContentHost& host,
                        const std::vector<std::pair<std::string, std::string>>& here,
                        const std::vector<std::pair<std::string, std::string>>& away) {
  const std::string png = Png(t, engine::Color32(200, 40, 40, 255));
  auto pack = [&](const char* name, const std::vector<std::pair<std::string, std::string>>& keys) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& key : keys) entries.emplace_back(key.first + ".png", png);
    host.AddPack(name, entries, keys);
  };
  pack("here", here);
  pack("away", away);
  host.Publish();
  platform::test::ContentHost::Write(host.LocalFolder() / "here.pack", host.GetPack("here").bytes);
  auto& catalog = platform::RemoteContentCatalog::Instance();
  catalog.Configure(host.Settings(/*remote=*/false));
  auto ready = catalog.InitializeAsync();
  ASSERT_TRUE(t.StepUntilWithin([&] { return ready->IsDone(); }));
  ready->Release();
}

}  // namespace garage::test
