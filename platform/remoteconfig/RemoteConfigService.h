#pragma once
// RemoteConfigService: the device's remote configuration service. Values are the
// members of one JSON object fetched from the source in PlatformSettings (an HTTP
// address or a local JSON file). A successful fetch is kept in the data folder
// ("remoteconfig/fetched.json"), so a later run can activate it before fetching.
//
// Requests are made on the main thread and run one after another on the service's
// worker thread; their completions are called there (hand them to the main thread
// yourself). Values may be read from any thread. The service lives from its first use after Engine::Init to
// Engine::Shutdown, which drops unfinished requests without calling them back.
//
// Tests steer fetches with SetFetchMode: Normal fetches from the source, Fail answers
// a failure without reading it, Stall holds the request until ReleaseStalledFetches.
// The mode in force when a fetch is asked for is the one it follows.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/remoteconfig/RemoteConfigValue.h"

namespace platform {

enum class FetchMode : int { Normal = 0, Fail = 1, Stall = 2 };

class RemoteConfigService {
 public:
  using Completion = std::function<void(bool success)>;

  static RemoteConfigService& DefaultInstance();

  // Activates the values kept from the last successful fetch of an earlier run;
  // `done` hears whether there were any.
  void ActivateAsync(Completion done);
  // Fetches the configuration and activates it; `done` hears whether it worked.
  // A failed fetch keeps the active values.
  void FetchAndActivateAsync(Completion done);

  // The active value under the key, if any.
  std::optional<RemoteConfigValue> GetValue(const std::string& key) const;

  void SetFetchMode(FetchMode mode);
  // Lets every stalled fetch asked for so far go on as a normal one.
  void ReleaseStalledFetches();
  // Fetches being held by Stall at this moment.
  int StalledFetches() const;

  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

 private:
  struct State;
  RemoteConfigService();
  std::shared_ptr<State> state_;
};

}  // namespace platform
