// Data assets: one file under the assets folder, loaded as every kind of data asset
// the game has. Whatever the file, loading never crashes, and an asset that loads has
// the sizes the game relies on.

#include <cstddef>
#include <cstdint>

#include "content/audio/SoundGroups.h"
#include "driving/cars/CarResource.h"
#include "driving/maps/MapConfig.h"
#include "driving/maps/MapSceneConfig.h"
#include "driving/roads/RoadDefinition.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSettings.h"
#include "framework/settings/WYNSettingsData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlatformSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  std::filesystem::create_directories(fuzz::Scratch() / "assets");
  engine::Resources::Reset(fuzz::Scratch() / "assets");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::Resources;
  fuzz::WriteFile(fuzz::Scratch() / "assets" / "Asset.json", data, size);
  if (auto car = driving::CarResource::Load("Asset")) {
    const driving::CarConfig& config = car->config();
    FUZZ_CHECK(config.gearCount() <= 16);
    for (int i = 0; i < config.gearCount(); ++i) {
      driving::CarGear gear;
      FUZZ_CHECK(config.GetGear(i, gear));
    }
  }
  Resources::Load<driving::MapConfig>("Asset");
  Resources::Load<driving::MapSceneConfig>("Asset");
  if (auto road = Resources::Load<driving::RoadDefinition>("Asset")) {
    FUZZ_CHECK(road->laneCount >= 1 && road->laneCount <= 16);
    FUZZ_CHECK(road->LaneOffsets().size() == static_cast<std::size_t>(road->laneCount));
  }
  Resources::Load<engine::InputSettings>("Asset");
  Resources::Load<platform::PlatformSettings>("Asset");
  Resources::Load<framework::WYNSettingsData>("Asset");
  Resources::Load<content::SoundGroups>("Asset");
  return 0;
}
