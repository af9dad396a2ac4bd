#pragma once
// RemoteConfigService: the device's remote configuration service. Values are the
// members of one JSON object fetched from the source in PlatformSettings (an HTTP
// address or a local JSON file). A successful fetch is kept in the data folder
// ("remoteconfig/fetched.json"), so a later run can activate it before fetching.
//
// Two ways in, over the same values:
//   - activate and fetch-and-activate with a success flag (the analytics facade's way);
//   - the service layer's start, an anonymous sign-in, and a fetch whose completion
//     notice carries where the values came from and how the request went (the game's
//     remote configuration provider's way).
//
// Requests are made on the main thread and run one after another on the service's
// worker thread; their completions and notices are called there (hand them to the
// main thread yourself). Values may be read from any thread. The service lives from
// its first use after Engine::Init to Engine::Shutdown, which drops unfinished
// requests without calling them back.
//
// Tests steer requests with a RequestMode per kind (start, sign-in, fetch): Normal
// does the work, Fail answers a failure without doing it, Stall holds the request
// until ReleaseStalledRequests, Throw makes the call itself throw (std::runtime_error)
// for the start, the sign-in and the provider's fetch; fetch-and-activate reports a
// failure then. The mode in force when a request is made is the one it follows.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/remoteconfig/RemoteConfigValue.h"

namespace platform {

enum class RequestMode : int { Normal = 0, Fail = 1, Stall = 2, Throw = 3 };

// The service layer every vendor service of the device starts through.
enum class ServiceLayerState : int { NotStarted = 0, Starting = 1, Started = 2 };

// Where the active values came from: none (the caller's defaults), kept from an
// earlier run, or fetched in this run.
enum class ConfigOrigin : int { Default = 0, Cached = 1, Remote = 2 };
enum class ConfigRequestStatus : int { None = 0, Failed = 1, Success = 2, Pending = 3 };

struct ConfigResponse {
  ConfigOrigin requestOrigin = ConfigOrigin::Default;
  ConfigRequestStatus status = ConfigRequestStatus::None;
};

class RemoteConfigService {
 public:
  using Completion = std::function<void(bool success)>;
  // Null when the step worked, else what went wrong.
  using StepCompletion = std::function<void(std::exception_ptr error)>;
  using FetchListener = std::function<void(const ConfigResponse& response)>;

  static RemoteConfigService& DefaultInstance();

  // ---- activate and fetch-and-activate ----

  // Activates the values kept from the last successful fetch of an earlier run;
  // `done` hears whether there were any.
  void ActivateAsync(Completion done);
  // Fetches the configuration and activates it; `done` hears whether it worked.
  // A failed fetch keeps the active values.
  void FetchAndActivateAsync(Completion done);

  // ---- service layer, sign-in and fetch with a notice ----

  ServiceLayerState LayerState() const;
  // Starts the service layer; a call while it is starting joins that start, a call
  // once started completes at once (on the worker). A failed start goes back to
  // NotStarted.
  void StartServiceLayer(StepCompletion done);
  // Signed in for this run (a new run starts signed out).
  bool IsSignedIn() const;
  // Needs the started service layer; completes with an error otherwise.
  void SignInAnonymously(StepCompletion done);
  // Whether the device reaches the internet.
  static bool CheckForInternetConnection();

  // Requests the configuration; every fetch listener hears the answer. On failure the
  // values kept from an earlier run are activated when nothing is active yet.
  void FetchConfigs();
  // Answers an id for RemoveFetchListener.
  int AddFetchListener(FetchListener listener);
  void RemoveFetchListener(int id);
  // Pending from FetchConfigs until its answer, then Success or Failed.
  ConfigRequestStatus LastRequestStatus() const;

  // The active value under the key, if any.
  std::optional<RemoteConfigValue> GetValue(const std::string& key) const;
  // The value as a boolean; the default when absent or not a boolean.
  bool GetBool(const std::string& key, bool defaultValue = false) const;
  // A text value as it is, any other value as its JSON text; the default when absent.
  std::string GetJson(const std::string& key, const std::string& defaultValue = "{}") const;

  // ---- test controls ----

  void SetFetchMode(RequestMode mode);
  void SetStartMode(RequestMode mode);
  void SetSignInMode(RequestMode mode);
  // Lets every request held by Stall so far go on as a normal one.
  void ReleaseStalledRequests();
  // Requests being held by Stall at this moment.
  int StalledRequests() const;

  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

 private:
  struct State;
  RemoteConfigService();
  std::shared_ptr<State> state_;
};

}  // namespace platform
