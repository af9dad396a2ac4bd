/*
 * Keeps a record of every scene and carries out queued loads and unloads. Load requests only check
 * the name and append to the queue; ProcessPending takes operations from its front and hands them
 * to Build or Unload, which change the records and raise the events. Scene values carry just an
 * integer handle, looked up in the shared state on each query. Reset creates the persistent scene
 * and wipes builders and listeners, so it has to come before registration and loading.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Time.h"

namespace engine {

// Listeners stay subscribed across loads until Reset clears them.
Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene> SceneManager::sceneUnloaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

namespace {

// Unloading clears loaded but keeps the record, so an old handle can still answer its name and
// build index.
struct SceneData {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool loaded = false;
};

// A load uses name and mode, an unload only handle. op is shared with the asynchronous caller, who
// sees the progress set here.
struct PendingOp {
  bool unload = false;
  bool async = false;
  std::string name;
  int handle = 0;  // unloads
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::string> buildList;
  std::vector<SceneData> scenes;  // every scene ever made, by creation order
  std::deque<PendingOp> pending;
  // Real handles start at 1; 0 stands for no scene, as in a default Scene.
  int nextHandle = 1;
  int activeHandle = 0;
  int persistentHandle = 0;
  int buildingHandle = 0;
};

SceneState& S() {
  static SceneState s;
  return s;
}

// The pointer goes into the scenes vector and is good only until the next NewScene, which may
// reallocate it.
SceneData* Find(int handle) {
  for (auto& d : S().scenes) {
    if (d.handle == handle) return &d;
  }
  return nullptr;
}

// Several loaded scenes can share a name after additive loads; the oldest wins. The persistent
// scene is not found by name.
SceneData* FindLoaded(const std::string& name) {
  for (auto& d : S().scenes) {
    if (d.loaded && d.name == name && d.handle != S().persistentHandle) return &d;
  }
  return nullptr;
}

Scene NewScene(const std::string& name, int buildIndex) {
  auto& s = S();
  SceneData d;
  d.handle = s.nextHandle++;
  d.name = name;
  d.buildIndex = buildIndex;
  d.loaded = true;
  s.scenes.push_back(d);
  return Scene(d.handle);
}

// The new handle is stored before the event, so listeners asking for the active scene get the new
// one. Setting the same scene again raises nothing.
void SetActive(int handle) {
  auto& s = S();
  if (s.activeHandle == handle) return;
  Scene old(s.activeHandle);
  s.activeHandle = handle;
  SceneManager::activeSceneChanged.Invoke(old, Scene(handle));
}

// Does nothing for an unknown, already unloaded or persistent scene, so a queued unload that has
// become stale is harmless.
void Unload(int handle) {
  auto& s = S();
  SceneData* d = Find(handle);
  if (!d || !d->loaded || handle == s.persistentHandle) return;
  ObjectLifecycle::DestroyScene(handle);
  // Looked up again because a scene created during the destruction could have moved the records.
  d = Find(handle);
  d->loaded = false;
  if (s.activeHandle == handle) {
    // The oldest scene still loaded takes over, or 0 if none is left. loaded is already false
    // here, otherwise the search could pick the scene being unloaded.
    int next = 0;
    for (auto& other : s.scenes) {
      if (other.loaded && other.handle != s.persistentHandle) {
        next = other.handle;
        break;
      }
    }
    SetActive(next);
  }
  SceneManager::sceneUnloaded.Invoke(Scene(handle));
}

void Build(const std::string& name, LoadSceneMode mode) {
  auto& s = S();
  if (mode == LoadSceneMode::Single) {
    // Handles are collected first, since listeners called by Unload may add scenes and invalidate
    // the iteration. With 2 (active) and 3 loaded, a single load making scene 4 raises
    // activeSceneChanged for 2 to 3, 3 to 0 and 0 to 4.
    std::vector<int> loaded;
    for (auto& d : s.scenes) {
      if (d.loaded && d.handle != s.persistentHandle) loaded.push_back(d.handle);
    }
    for (int h : loaded) Unload(h);
  }
  Scene scene = NewScene(name, SceneManager::BuildIndexOf(name));
  if (mode == LoadSceneMode::Single || s.activeHandle == 0) SetActive(scene.Handle());
  // While the builder runs, CreationSceneHandle answers this scene, even for an additive load that
  // leaves another one active. The previous value is put back after the awake batch has ended.
  int outer = s.buildingHandle;
  s.buildingHandle = scene.Handle();
  ObjectLifecycle::BeginAwakeBatch();
  // A throwing builder is logged and not passed on, so the batch is still closed and the handle
  // restored. The scene stays loaded with what was built, and sceneLoaded is raised all the same.
  try {
    s.builders.at(name)(scene);
  } catch (...) {
    Debug::LogError(Str("Scene '", name, "' failed to build"));
    Debug::LogException(std::current_exception());
  }
  ObjectLifecycle::EndAwakeBatch();
  s.buildingHandle = outer;
  if (mode == LoadSceneMode::Single) detail::Clock().levelLoadTime = detail::Clock().time;
  SceneManager::sceneLoaded.Invoke(scene, mode);
}

// Registration is checked when the load is asked for, so the error appears at the call and not at
// the end of the frame.
std::shared_ptr<AsyncOperation> Queue(const std::string& name, LoadSceneMode mode, bool async) {
  if (!SceneManager::IsRegistered(name)) {
    Debug::LogError(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
    return nullptr;
  }
  PendingOp p;
  p.async = async;
  p.name = name;
  p.mode = mode;
  p.op = std::make_shared<AsyncOperation>();
  S().pending.push_back(p);
  return p.op;
}

// An index outside the list gives an empty name, which the callers treat as a failed load.
std::string NameAt(int buildIndex) {
  auto& list = S().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(buildIndex)];
}

}  // namespace

namespace detail {
// A scene under construction takes precedence over the active one; 0 means there is neither.
int CreationSceneHandle() { return S().buildingHandle ? S().buildingHandle : S().activeHandle; }
bool IsInLoadedScene(const GameObject& go) {
  const SceneData* d = Find(go.GetScene().Handle());
  return d && d->loaded;
}
}  // namespace detail

// ---- Scene ----

bool Scene::IsValid() const { return Find(handle_) != nullptr; }
bool Scene::IsLoaded() const {
  const SceneData* d = Find(handle_);
  return d && d->loaded;
}
std::string Scene::Name() const {
  const SceneData* d = Find(handle_);
  return d ? d->name : std::string();
}
int Scene::BuildIndex() const {
  const SceneData* d = Find(handle_);
  return d ? d->buildIndex : -1;
}
// Walks all objects of all scenes, and RootCount does the same just to count. The pointers do not
// keep the objects alive.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& go : ObjectLifecycle::All()) {
    if (go && go->IsAlive() && go->GetScene().Handle() == handle_ && !go->transform()->Parent()) roots.push_back(go.get());
  }
  return roots;
}
int Scene::RootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

// ---- SceneManager ----

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return S().builders.contains(name); }

std::vector<std::string> SceneManager::RegisteredScenes() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : S().builders) names.push_back(name);
  return names;
}
// Names are not checked against the builders here, and scenes already loaded keep the build index
// they were given.
void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }
int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }
// The first match counts: with the list A, B, A, loading index 2 builds A and records index 0.
int SceneManager::BuildIndexOf(const std::string& name) {
  auto& list = S().buildList;
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Scene SceneManager::GetActiveScene() { return Scene(S().activeHandle); }

bool SceneManager::SetActiveScene(Scene scene) {
  const SceneData* d = Find(scene.Handle());
  if (!d || !d->loaded || scene.Handle() == S().persistentHandle) {
    Debug::LogError(Str("SetActiveScene failed: scene '", scene.Name(), "' is not loaded"));
    return false;
  }
  SetActive(scene.Handle());
  return true;
}

// Takes effect at once, without the queue, a builder or a sceneLoaded event. It becomes active
// only if no scene is.
Scene SceneManager::CreateScene(const std::string& name) {
  if (FindLoaded(name)) {
    Debug::LogError(Str("A scene named '", name, "' is already loaded"));
    return Scene();
  }
  Scene scene = NewScene(name, -1);
  if (S().activeHandle == 0) SetActive(scene.Handle());
  return scene;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  const SceneData* d = FindLoaded(name);
  return d ? Scene(d->handle) : Scene();
}

// Counts loaded scenes in creation order, so indices shift after an unload. With handle 1
// persistent, 2 unloaded, 3 and 4 loaded, index 1 gives 4; an index out of range gives an empty
// Scene.
Scene SceneManager::GetSceneAt(int index) {
  int i = 0;
  for (auto& d : S().scenes) {
    if (!d.loaded || d.handle == S().persistentHandle) continue;
    if (i++ == index) return Scene(d.handle);
  }
  return Scene();
}

int SceneManager::SceneCount() {
  int n = 0;
  for (auto& d : S().scenes) n += d.loaded && d.handle != S().persistentHandle;
  return n;
}

Scene SceneManager::PersistentScene() { return Scene(S().persistentHandle); }

// The persistent scene is a valid target: single loads skip it, so a root moved there is not
// unloaded with its old scene.
void SceneManager::MoveGameObjectToScene(GameObject* root, Scene scene) {
  if (!root || !scene.IsLoaded()) return;
  if (root->transform()->Parent()) {
    Debug::LogError("Only root objects can move to another scene");
    return;
  }
  ObjectLifecycle::SetScene(root, scene.Handle());
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { Queue(name, mode, false); }
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string name = NameAt(buildIndex);
  if (name.empty()) {
    Debug::LogError(Str("Scene with build index ", buildIndex, " couldn't be loaded: not in the build list"));
    return;
  }
  Queue(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return Queue(name, mode, true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = NameAt(buildIndex);
  if (name.empty()) {
    Debug::LogError(Str("Scene with build index ", buildIndex, " couldn't be loaded: not in the build list"));
    return nullptr;
  }
  return Queue(name, mode, true);
}

// The check holds for the moment of the call. If an earlier queued load unloads the scene first,
// the operation still finishes.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  if (!scene.IsLoaded() || scene.Handle() == S().persistentHandle) {
    Debug::LogError(Str("Scene '", scene.Name(), "' couldn't be unloaded: it is not loaded"));
    return nullptr;
  }
  PendingOp p;
  p.unload = true;
  p.async = true;
  p.handle = scene.Handle();
  p.op = std::make_shared<AsyncOperation>();
  S().pending.push_back(p);
  return p.op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

void SceneManager::ProcessPending() {
  auto& s = S();
  // Operations complete in the order they were asked for; an async load waits a
  // couple of frames (progress 0.45 per frame) and then for its activation gate.
  while (!s.pending.empty()) {
    PendingOp& head = s.pending.front();
    if (head.async && !head.unload) {
      // Starting from 0, the first call sets 0.45, the second 0.9, and the third reaches the gate
      // below.
      if (head.op->Progress() < 0.9f) {
        head.op->SetProgress(std::min(0.9f, head.op->Progress() + 0.45f));
        break;
      }
      // A closed gate also holds back everything queued behind this load, synchronous loads
      // included.
      if (!head.op->AllowSceneActivation()) break;
    }
    // Taken off the queue before it runs, as builders and listeners may queue more. A synchronous
    // load they add can run in this same call.
    PendingOp op = std::move(head);
    s.pending.pop_front();
    if (op.unload) {
      Unload(op.handle);
    } else {
      Build(op.name, op.mode);
    }
    // Comes last, so whoever waits on the operation finds the scene built or gone.
    op.op->Finish();
  }
}

void SceneManager::Reset() {
  auto& s = S();
  // Only the records are dropped: no objects are destroyed and no unload events raised. Handles
  // start at 1 again, so Scene values from before must not be reused.
  s = SceneState{};
  sceneLoaded.Clear();
  sceneUnloaded.Clear();
  activeSceneChanged.Clear();
  Scene persistent = NewScene("DontDestroyOnLoad", -1);
  s.persistentHandle = persistent.Handle();
}

}  // namespace engine
