#pragma once
// RemoteConfig: the framework's remote-configuration facade over an exchangeable
// service. On mobile platforms the service is a ConfigService over the device's remote
// configuration service; elsewhere, or when that cannot be made, an InvalidService
// whose every look-up fails, so callers get their defaults.
//
// The service is made on first use (after Engine::Init) and dropped by
// Engine::Shutdown. Main thread only; services complete on their own threads and
// hand their update notice to the main thread.

#include <memory>
#include <string>

#include "content/scenes/wyn/ILoadable.h"
#include "economy/analytics/FieldTable.h"
#include "engine/core/Action.h"

namespace economy {

class RemoteConfig {
 public:
  // A remote configuration service. It is also a work item a scene transition can wait
  // for: its steps wait until the values have arrived.
  class IService : public content::wyn::ILoadable {
   public:
    // The callback runs once, on the main thread, in the frame after the values
    // arrived (also when they arrived already).
    virtual void AddOnUpdated(engine::Action<> callback) = 0;
    virtual void RemoveOnUpdated(const engine::Action<>& callback) = 0;
    // Look-ups throw when the key is missing or its value does not fit the type.
    virtual std::string GetString(const std::string& key) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual FieldTable GetDictionary(const std::string& key) = 0;

    std::string GetProgressBytesString() const override { return {}; }
    engine::Routine GetEnumerator() override;
    void Dispose() override {}
  };

  // Stands in where no service can be made: always done, ignores subscribers, and
  // every look-up throws std::out_of_range naming the key.
  class InvalidService : public IService {
   public:
    void AddOnUpdated(engine::Action<>) override {}
    void RemoveOnUpdated(const engine::Action<>&) override {}
    std::string GetString(const std::string& key) override;
    int GetInt(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    FieldTable GetDictionary(const std::string& key) override;
    std::string identifier() const override { return "RemoteConfig update"; }
    bool isDone() const override { return true; }
    float progress() const override { return 1.0f; }
  };

  static IService& GetService();
  // A service exists and its values have arrived.
  static bool IsUpdated();
  // Runs the callback now when the values have arrived, else once on the main thread
  // in the frame after they arrive.
  static void Update(engine::Action<> callback);
  // Registers the service with the framework's scene loader, so the next scene
  // transition waits until the values have arrived.
  static void UpdateWhileSceneLoading();

  // The value under the key; when it cannot be read, the default (or the exception
  // again when throwOnNotFound).
  static std::string GetString(const std::string& key, const std::string& defaultValue = {}, bool throwOnNotFound = false);
  static int GetInt(const std::string& key, int defaultValue = 0, bool throwOnNotFound = false);
  static bool GetBool(const std::string& key, bool defaultValue = false, bool throwOnNotFound = false);
  static FieldTable GetDictionary(const std::string& key, const FieldTable& defaultValue = {}, bool throwOnNotFound = false);
};

}  // namespace economy
