#pragma once
// SingletonAsset<T>: a data asset of which the game ships exactly one. T derives from
// SingletonAsset<T>, has a from_json (JSON_RECORD) and names the folder of the data
// assets that hold its type:
//
//   struct ClientSettings : framework::SingletonAsset<ClientSettings> {
//     static constexpr const char* kResourcesFolder = "Network";
//     std::string version;
//   };
//
// Instance() loads every asset of that folder at first use and caches the one it
// finds for the rest of the run. None throws std::filesystem::filesystem_error
// ("Could not found any object in the resources."), several throw std::runtime_error
// ("Multiple instance of the object found in the resources."); neither is cached, so
// the next call looks again. Main thread only.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/core/Resources.h"
#include "engine/core/RunState.h"

namespace framework {

template <typename T>
class SingletonAsset {
 public:
  static const T& Instance() {
    std::shared_ptr<T>& cached = engine::RunState<Cache>()._instance;
    if (cached) return *cached;
    auto found = engine::Resources::LoadAll<T>(T::kResourcesFolder);
    if (found.empty()) {
      throw std::filesystem::filesystem_error("Could not found any object in the resources.", T::kResourcesFolder,
                                              std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (found.size() > 1) throw std::runtime_error("Multiple instance of the object found in the resources.");
    cached = std::move(found.front());
    return *cached;
  }

 private:
  struct Cache {
    std::shared_ptr<T> _instance;
  };
};

}  // namespace framework
