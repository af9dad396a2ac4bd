#pragma once
// ResourceManager: a one-per-run component of the systems object, reached through
// GameContext::ResourceManager(). It holds a loading buffer's settings and has no
// operations of its own.

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

namespace framework {

class ResourceManager : public Singleton<ResourceManager> {
 public:
  int m_bufferCapacity = 64;  // at least 4
  std::unordered_map<int, engine::Ref<engine::Object>> m_loadedReferenceObjects;  // by instance id
};

}  // namespace framework
