/*
 * Answers typed configuration look-ups through one service that is made on first use and shared by
 * its callers. Look-ups go through Read, which gets the service, asks it for the value and turns
 * an exception into the default unless the caller wants it thrown. Update and
 * UpdateWhileSceneLoading also make the service when none exists, while IsUpdated only looks at
 * what is there.
 */
#include "economy/remoteconfig/RemoteConfig.h"

#include <stdexcept>

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "economy/remoteconfig/ConfigService.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "framework/utils/Utils.h"

namespace economy {
namespace {

// The pointer is null until GetService fills it, and again once the shutdown hook has reset it.
std::shared_ptr<RemoteConfig::IService>& Service() {
  static std::shared_ptr<RemoteConfig::IService> service;
  return service;
}

std::shared_ptr<RemoteConfig::IService> MakeService() {
  if (engine::Application::IsMobilePlatform()) {
    try {
      return std::make_shared<ConfigService>();
    } catch (...) {
      framework::Utils::LogException(std::current_exception(), "RemoteConfig");
    }
  }
  return std::make_shared<RemoteConfig::InvalidService>();
}

template <typename T, typename Get>
T Read(Get get, const T& defaultValue, bool throwOnNotFound) {
  // GetService is called inside the try as well, so a failure to get the service also ends in the
  // default.
  try {
    return get(RemoteConfig::GetService());
  } catch (...) {
    if (throwOnNotFound) throw;
    return defaultValue;
  }
}

[[noreturn]] void NotFound(const std::string& key) { throw std::out_of_range("no remote configuration service for key " + key); }

}  // namespace

std::string RemoteConfig::InvalidService::GetString(const std::string& key) { NotFound(key); }
int RemoteConfig::InvalidService::GetInt(const std::string& key) { NotFound(key); }
bool RemoteConfig::InvalidService::GetBool(const std::string& key) { NotFound(key); }
FieldTable RemoteConfig::InvalidService::GetDictionary(const std::string& key) { NotFound(key); }

RemoteConfig::IService& RemoteConfig::GetService() {
  auto& service = Service();
  if (!service) {
    service = MakeService();
    if (engine::Engine::IsInitialized()) engine::Engine::AddShutdownHook([] { Service().reset(); });
  }
  return *service;
}

engine::Routine RemoteConfig::IService::GetEnumerator() {
  while (!isDone()) co_await engine::NextFrame{};
}

void RemoteConfig::UpdateWhileSceneLoading() {
  // Fills the shared pointer first; without this call Service() could hand the scene loader a null
  // pointer.
  GetService();
  content::wyn::SceneLoaderBase::AddLoadable(Service());
}

bool RemoteConfig::IsUpdated() { return Service() && Service()->isDone(); }

void RemoteConfig::Update(engine::Action<> callback) {
  auto& service = GetService();
  if (service.isDone()) {
    callback();
  } else {
    // The values may arrive between the check above and this call; a callback added late still
    // runs, so it is not lost.
    service.AddOnUpdated(std::move(callback));
  }
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue, bool throwOnNotFound) {
  return Read<std::string>([&](IService& s) { return s.GetString(key); }, defaultValue, throwOnNotFound);
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue, bool throwOnNotFound) {
  return Read<int>([&](IService& s) { return s.GetInt(key); }, defaultValue, throwOnNotFound);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound) {
  return Read<bool>([&](IService& s) { return s.GetBool(key); }, defaultValue, throwOnNotFound);
}

FieldTable RemoteConfig::GetDictionary(const std::string& key, const FieldTable& defaultValue, bool throwOnNotFound) {
  return Read<FieldTable>([&](IService& s) { return s.GetDictionary(key); }, defaultValue, throwOnNotFound);
}

}  // namespace economy
