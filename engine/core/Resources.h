#pragma once
// Resources: templates and data assets by path.
//
// Templates are factory functions registered by path ("FadeScreen",
// "PlayerCars/sport"); Instantiate builds one inside an awake batch, so the new
// objects have woken when it returns. Data assets are JSON files under the
// assets folder ("ProjectSettings" -> assets/ProjectSettings.json), read into
// plain structs through their from_json. Missing or malformed assets log an error
// and answer null; nothing throws.
//
// Data sources mounted at run time (the content packs the remote content catalogue
// has checked) answer data assets before the assets folder: the latest mount first.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

class GameObject;
class Transform;

class Resources {
 public:
  using Factory = std::function<GameObject*()>;

  static void RegisterTemplate(const std::string& path, Factory factory);
  static void UnregisterTemplate(const std::string& path);
  static bool HasTemplate(const std::string& path);
  // Null when no template has the path (logged as a warning).
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

  // A source of data asset files by relative file name ("Cars/rookie.json"); nullopt
  // when it has no such file.
  using DataSource = std::function<std::optional<std::string>(const std::string& file)>;
  // Mounts (or replaces) a source under a name for the rest of the run.
  static void MountDataSource(const std::string& name, DataSource source);
  static void UnmountDataSource(const std::string& name);
  static bool IsDataSourceMounted(const std::string& name);

  static const std::filesystem::path& AssetsPath();
  // The assets made at build time (the game's sounds): a second folder that sound
  // lookups search after AssetsPath.
  static const std::filesystem::path& GeneratedAssetsPath();
  // The JSON document of a data asset; nullopt when missing or malformed.
  static std::optional<nlohmann::json> LoadJson(const std::string& path);
  static bool Exists(const std::string& path);
  // The text of a text asset by path without extension: the file with the preferred
  // extension (".xml") when there is one, else the first of .txt, .json, .xml, .csv.
  // nullopt when there is none or it cannot be read.
  static std::optional<std::string> LoadText(const std::string& path, std::string_view preferredExtension = {});
  // Paths of the data assets directly in a folder, sorted ("Cars" -> "Cars/a", "Cars/b").
  static std::vector<std::string> List(const std::string& folder);

  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto doc = LoadJson(path);
    if (!doc) return nullptr;
    try {
      auto value = std::make_shared<T>();
      from_json(*doc, *value);
      return value;
    } catch (const std::exception& e) {
      Debug::LogError(Str("Data asset '", path, "' does not fit its type: ", e.what()));
      return nullptr;
    }
  }

  template <typename T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& path : List(folder)) {
      if (auto value = Load<T>(path)) out.push_back(std::move(value));
    }
    return out;
  }

  // Engine start-up: empty path means the source tree's assets folder.
  static void Reset(const std::filesystem::path& assetsPath);
};

}  // namespace engine
