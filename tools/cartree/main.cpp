// cartree: builds the object trees of the drivable cars with the car object-tree
// builder, the player car's and then its replica's, and writes them as data (path,
// tag, layer and components of every object).
//
//   cartree [--out DIR] [CAR_ID...]
//
// Without car ids every car asset is built. With --out each car goes to DIR/<id>.json,
// otherwise all of them go to standard output as one JSON object by car id.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "devtools/authoring/CarComponentTemplates.h"
#include "devtools/authoring/CarObjectTreeBuilder.h"
#include "devtools/authoring/CarTreeDescription.h"
#include "driving/cars/CarResource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace {

int Usage() {
  std::cerr << "usage: cartree [--out DIR] [CAR_ID...]\n";
  return 2;
}

// The car's two trees; null when the builder could not put the player tree together.
nlohmann::json BuildCar(const std::string& carId) {
  devtools::CarComponentTemplates::Register(carId);
  engine::GameObject* root = engine::GameObject::Create(carId);
  // Authoring only: the car is laid out, never woken.
  root->SetActive(false);
  auto* builder = root->AddComponent<devtools::CarObjectTreeBuilder>();
  if (!builder->BuildPlayerTree()) return nullptr;
  nlohmann::json out;
  out["player"] = devtools::CarTreeToJson(devtools::DescribeCarTree(root));
  if (!builder->BuildReplicaTree()) return nullptr;
  out["replica"] = devtools::CarTreeToJson(devtools::DescribeCarTree(root));
  engine::Object::DestroyImmediate(root);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir;
  std::vector<std::string> ids;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out") {
      if (++i >= argc) return Usage();
      outDir = argv[i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      ids.push_back(arg);
    }
  }

  engine::EngineConfig config;
  config.headless = true;
  config.quiet = true;
  // A data folder of its own for the run, removed at the end.
  config.dataPath = std::filesystem::temp_directory_path() / ("laneshift-cartree-" + std::to_string(::getpid()));
  engine::Engine::Init(config);
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("CarTrees"));
  if (ids.empty()) {
    for (const std::string& asset : engine::Resources::List("Cars")) {
      if (auto car = driving::CarResource::Load(asset)) ids.push_back(car->stringId());
    }
  }

  int status = 0;
  nlohmann::json all = nlohmann::json::object();
  for (const std::string& id : ids) {
    nlohmann::json trees = BuildCar(id);
    if (trees.is_null()) {
      std::cerr << "cartree: " << id << ": the car's parts are incomplete\n";
      status = 1;
      continue;
    }
    if (outDir.empty()) {
      all[id] = std::move(trees);
      continue;
    }
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    std::ofstream file(outDir / (id + ".json"));
    file << trees.dump(2) << '\n';
    if (!file) {
      std::cerr << "cartree: cannot write " << (outDir / (id + ".json")).string() << '\n';
      status = 1;
    }
  }
  if (outDir.empty()) std::cout << all.dump(2) << '\n';
  engine::Engine::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(config.dataPath, ignored);
  return status;
}
