/*
 * Brings the device's remote configuration up once and passes its fetch answers on to the game.
 * Awake starts Initialize, which runs the start and sign-in steps in order, registers the fetch
 * listener, asks for a fetch and waits for the answer up to a deadline. Answers move to the main
 * thread through NextFrameCall and end in OnFetchCompleted, which stores the status, marks the
 * provider Initialized and then tells the subscribers. Value look-ups go straight to the service;
 * no copy of the values is kept here.
 */
#include "economy/remoteconfig/RemoteConfigProvider.h"

#include <exception>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/utils/Utils.h"

namespace economy {

namespace {

using platform::ConfigOrigin;
using platform::ConfigRequestStatus;
using platform::ConfigResponse;
using platform::RemoteConfigService;
using platform::ServiceLayerState;

// What a step of the start-up came to, as the main thread sees it.
struct StepOutcome {
  bool done = false;
  std::exception_ptr error;
};

const char* ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

// One request in flight. The outcome is shared with the completion, so an answer that comes after
// the timeout, when the Step is gone, still writes to live memory.
struct RemoteConfigProvider::Step {
  std::shared_ptr<StepOutcome> outcome = std::make_shared<StepOutcome>();

  // Makes the request; its completion comes back to the main thread in the next frame.
  // A request that throws is done at once with its exception.
  explicit Step(const std::function<void(RemoteConfigService::StepCompletion)>& request) {
    std::shared_ptr<StepOutcome> result = outcome;
    try {
      request([result](std::exception_ptr error) {
        // Both fields are written on the main thread, where Wait and Finish read them, so they
        // need no lock.
        framework::NextFrameCall::Add([result, error] {
          result->error = error;
          result->done = true;
        });
      });
    } catch (...) {
      result->error = std::current_exception();
      result->done = true;
    }
  }

  engine::WaitUntil Wait(float timeoutSeconds) const {
    std::shared_ptr<StepOutcome> result = outcome;
    // Unscaled time keeps running while game time is slowed or paused: a wait begun at 40 s with a
    // limit of 15 s gives up at the first check from 55 s on.
    float deadline = engine::Time::UnscaledTime() + timeoutSeconds;
    return engine::WaitUntil([result, deadline] { return result->done || engine::Time::UnscaledTime() >= deadline; });
  }
};

bool RemoteConfigProvider::GetBool(const std::string& key) const {
  return RemoteConfigService::DefaultInstance().GetBool(key, false);
}

std::string RemoteConfigProvider::GetJson(const std::string& key) const {
  return RemoteConfigService::DefaultInstance().GetJson(key, std::string());
}

engine::Routine RemoteConfigProvider::WaitForInitialization() {
  // The Ref turns null when the provider is destroyed, which ends the wait instead of reading a
  // dead object.
  engine::Ref<RemoteConfigProvider> self(this);
  // A named wait: a temporary with captures in a co_await is not destroyed reliably by
  // every compiler we build with.
  engine::WaitUntil initialized([self] { return !self || self->m_initializationState == ServiceInitState::Initialized; });
  co_await initialized;
}

void RemoteConfigProvider::Awake() { StartRoutine(Initialize()); }

void RemoteConfigProvider::OnDestroy() {
  if (m_fetchListener != 0) RemoteConfigService::DefaultInstance().RemoveFetchListener(m_fetchListener);
  m_fetchListener = 0;
}

void RemoteConfigProvider::Write(LogLevel level, const std::string& line) const {
  if (static_cast<int>(level) <= static_cast<int>(m_logLevel)) engine::Debug::LogDebug(line);
}

bool RemoteConfigProvider::Finish(const Step& step, const char* what) {
  // A timeout shows as done still being false; error means something only once done is set. These
  // messages go straight to Debug, so m_logLevel does not hold them back.
  if (!step.outcome->done) {
    engine::Debug::LogWarning(engine::Str("[RC] Could not ", what, ": no answer within ", m_stepTimeoutSeconds, " s."));
    return false;
  }
  if (step.outcome->error) {
    engine::Debug::LogError(engine::Str("[RC] Could not ", what, ": ", ExceptionText(step.outcome->error)));
    return false;
  }
  return true;
}

engine::Routine RemoteConfigProvider::Initialize() {
  // A second call returns here, so the steps and the fetch run once per provider.
  if (m_initializationState != ServiceInitState::Uninitialized) co_return;
  m_initializationState = ServiceInitState::Initializing;
  Write(LogLevel::Info, "[RC] Remote config is initializing...");
  RemoteConfigService& service = RemoteConfigService::DefaultInstance();

  if (RemoteConfigService::CheckForInternetConnection()) {
    bool ready = true;
    ServiceLayerState layer = service.LayerState();
    if (layer != ServiceLayerState::Started) {
      Write(LogLevel::Debug, layer == ServiceLayerState::NotStarted ? "[RC] Starting the remote services..."
                                                                     : "[RC] Waiting for the remote services to start...");
      Step start([&service](auto done) { service.StartServiceLayer(std::move(done)); });
      engine::WaitUntil started = start.Wait(m_stepTimeoutSeconds);
      co_await started;
      // A failed start skips the sign-in below but not the fetch.
      ready = Finish(start, "start the remote services");
    }
    if (ready && !service.IsSignedIn()) {
      Write(LogLevel::Debug, "[RC] Authenticating anonymously...");
      Step signIn([&service](auto done) { service.SignInAnonymously(std::move(done)); });
      engine::WaitUntil signedIn = signIn.Wait(m_stepTimeoutSeconds);
      co_await signedIn;
      // The result is not used: a failed sign-in is logged and the fetch goes ahead.
      Finish(signIn, "sign in");
    }
  }

  // With or without internet, so that an answer (fetched, kept or the defaults) comes.
  if (m_fetchListener == 0) {
    engine::Ref<RemoteConfigProvider> self(this);
    // Registered before FetchConfigs so that a quick answer is not missed. The response is copied
    // into the deferred call, because the reference need not outlive this one.
    m_fetchListener = service.AddFetchListener([self](const ConfigResponse& response) {
      framework::NextFrameCall::Add([self, response] {
        if (self) self->OnFetchCompleted(response);
      });
    });
  }
  bool requested = false;
  try {
    service.FetchConfigs();
    requested = true;
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "[RC] Fetch");
  }
  if (!requested) {
    OnFetchCompleted({ConfigOrigin::Default, ConfigRequestStatus::Failed});
    co_return;
  }
  // The listener defers answers to the next frame, so Pending is set before one can be taken in
  // and cannot overwrite its status.
  m_lastStatus = ConfigRequestStatus::Pending;
  Write(LogLevel::Info, "[RC] Fetching configs from remote...");

  float deadline = engine::Time::UnscaledTime() + m_stepTimeoutSeconds;
  engine::WaitUntil answered([this, deadline] {
    return m_initializationState == ServiceInitState::Initialized || engine::Time::UnscaledTime() >= deadline;
  });
  co_await answered;
  // An answer that comes after this timeout still arrives through the listener and raises
  // fetchCompleted again with its own status.
  if (m_initializationState != ServiceInitState::Initialized) {
    engine::Debug::LogWarning(engine::Str("[RC] No answer to the fetch within ", m_stepTimeoutSeconds, " s."));
    OnFetchCompleted({ConfigOrigin::Default, ConfigRequestStatus::Failed});
  }
}

void RemoteConfigProvider::OnFetchCompleted(const ConfigResponse& response) {
  // Status and state are stored before the event is raised, so subscribers that ask
  // LastRequestStatus or serviceState already see this answer.
  m_lastStatus = response.status;
  ApplyRemoteSettings(response);
  fetchCompleted.Invoke(response);
}

void RemoteConfigProvider::ApplyRemoteSettings(const ConfigResponse& response) {
  // The origin only chooses the log line; the provider becomes Initialized in each case, also
  // after a failed fetch.
  switch (response.requestOrigin) {
    case ConfigOrigin::Default:
      Write(LogLevel::Info, "[RC] No settings loaded this session; using default values.");
      break;
    case ConfigOrigin::Cached:
      Write(LogLevel::Info, "[RC] No settings loaded this session; using cached values from a previous session.");
      break;
    case ConfigOrigin::Remote:
      Write(LogLevel::Info, "[RC] Settings loaded this session.");
      break;
  }
  m_initializationState = ServiceInitState::Initialized;
}

}  // namespace economy
