#pragma once
// LocalAssetLoader<T>: instantiates one key of the remote content catalogue and hands
// back its component T; it remembers its last instance, which Unload gives back.
// A missing component T throws std::runtime_error ("Field load <key> asset").

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "platform/content/RemoteContentCatalog.h"

namespace content {

template <typename T>
class LocalAssetLoader {
 public:
  T* Load(const std::string& key, engine::Transform* parent) {
    return Take(platform::RemoteContentCatalog::Instance().Instantiate(key, parent), key);
  }
  T* Load(const std::string& key, engine::Vector3 position, engine::Quaternion rotation) {
    return Take(platform::RemoteContentCatalog::Instance().Instantiate(key, position, rotation), key);
  }
  void Unload() {
    if (!_cachedObject) return;
    _cachedObject->SetActive(false);
    platform::RemoteContentCatalog::Instance().ReleaseInstance(_cachedObject.Get());
    _cachedObject = nullptr;
  }
  engine::GameObject* cachedObject() const { return _cachedObject.Get(); }

 private:
  T* Take(engine::GameObject* instance, const std::string& key) {
    _cachedObject = instance;
    T* component = instance ? instance->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("Field load " + key + " asset");
    return component;
  }

  engine::Ref<engine::GameObject> _cachedObject;
};

}  // namespace content
