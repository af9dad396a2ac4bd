#pragma once
// SceneManager: scenes are registered builder functions, loaded by name or by
// their index in the build list (index 0 is the first scene the game loads).
//
// Loads complete in the last phase of a frame: a synchronous load at the end of
// the frame that asked for it, an asynchronous one over the next frames, its
// progress stopping at 0.9 until activation is allowed. Loading builds the scene
// (its objects wake), then raises sceneLoaded; Start runs on the next frame.
// A single load first unloads every loaded scene (not the persistent one).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode : int { Single = 0, Additive = 1 };

class SceneManager {
 public:
  using Builder = std::function<void(Scene scene)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  // The names of every registered scene, sorted.
  static std::vector<std::string> RegisteredScenes();
  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildList();
  static int SceneCountInBuildSettings();
  static int BuildIndexOf(const std::string& name);  // -1 when absent

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene CreateScene(const std::string& name);
  static Scene GetSceneByName(const std::string& name);
  static Scene GetSceneAt(int index);
  static int SceneCount();  // loaded scenes, not counting the persistent one
  // The scene that holds objects kept across loads.
  static Scene PersistentScene();
  static void MoveGameObjectToScene(GameObject* root, Scene scene);

  // Unknown names log an error: the sync form does nothing, the async form answers null.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  static Event<Scene, LoadSceneMode> sceneLoaded;
  static Event<Scene> sceneUnloaded;
  static Event<Scene, Scene> activeSceneChanged;

  // Engine loop: advances pending loads and unloads; runs at the end of each frame.
  static void ProcessPending();
  static void Reset();
};

}  // namespace engine
