#pragma once
// ConfigService: the remote configuration facade's service on mobile platforms. When
// made it activates the values kept from an earlier run, then (from the next frame)
// fetches and activates the current ones. Completion arrives on the platform service's worker thread: the
// done flag and the waiting callbacks are handed over under a lock, and the callbacks
// run on the main thread in the next frame. A callback added after that still runs
// (next frame), so none is lost.
//
// Values: texts as they are, booleans, integers that fit 32 bits, and JSON objects
// as field tables (nested values as their JSON text, booleans as "true"/"false").

#include <memory>
#include <mutex>
#include <vector>

#include "economy/remoteconfig/RemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace economy {

class ConfigService : public RemoteConfig::IService {
 public:
  ConfigService();

  void AddOnUpdated(engine::Action<> callback) override;
  void RemoveOnUpdated(const engine::Action<>& callback) override;
  std::string GetString(const std::string& key) override;
  int GetInt(const std::string& key) override;
  bool GetBool(const std::string& key) override;
  FieldTable GetDictionary(const std::string& key) override;

  std::string identifier() const override { return "Remote Config update"; }
  bool isDone() const override;
  float progress() const override { return isDone() ? 1.0f : 0.0f; }

 private:
  // Shared with the completion, which may run after this service is gone.
  struct State {
    mutable std::mutex mutex;
    bool done = false;
    std::vector<engine::Action<>> onUpdated;
    void Complete();
  };

  platform::RemoteConfigValue Value(const std::string& key);

  std::shared_ptr<State> state_ = std::make_shared<State>();
  platform::RemoteConfigService& remote;
};

}  // namespace economy
