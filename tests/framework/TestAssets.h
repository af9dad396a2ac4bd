#pragma once
// Test helper: points the engine's data assets at a folder of the test's own, holding
// the given JSON assets by path. Call before registering templates (it resets them).

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"

namespace framework::test {

inline void UseAssets(const std::filesystem::path& folder,
                      const std::vector<std::pair<std::string, std::string>>& assets) {
  std::filesystem::create_directories(folder);
  for (const auto& [path, json] : assets) {
    std::filesystem::path file = folder / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }
  engine::Resources::Reset(folder);
}

}  // namespace framework::test
