#pragma once
// RemoteConfigProvider: the game's remote configuration (feature switches and the
// catalogue's JSON texts), a component of the persistent systems object reached
// through GameContext::RemoteConfigProvider.
//
// When it wakes it starts the device's remote configuration service (with internet:
// the service layer, then an anonymous sign-in), asks for a fetch and becomes
// Initialized with the first answer. A start, sign-in or fetch that fails, throws or
// gives no answer within m_stepTimeoutSeconds of real time is logged and the provider
// goes on: it still fetches after a failed start, and a fetch that cannot be made or
// is not answered counts as a failed answer, so waiters always go on with the
// defaults. Fetch answers reach the main thread through NextFrameCall; fetchCompleted
// hears each of them after the provider has taken it in.

#include <memory>
#include <string>

#include "economy/common/LogLevel.h"
#include "economy/currency/ServiceInitState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "framework/events/SafeEvent.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace economy {

class RemoteConfigProvider : public engine::Behaviour {
 public:
  // A line of level L is written when L is not above this threshold.
  LogLevel m_logLevel = LogLevel::Info;
  float m_stepTimeoutSeconds = 15.0f;

  // Main thread, after the provider took the answer in.
  framework::SafeEvent<const platform::ConfigResponse&> fetchCompleted;

  // The current configuration's boolean (false when absent) and JSON text (empty when absent).
  bool GetBool(const std::string& key) const;
  std::string GetJson(const std::string& key) const;

  // Completes in the first frame in which the provider is Initialized (at once when it
  // is); also when the provider is destroyed meanwhile.
  engine::Routine WaitForInitialization();

  ServiceInitState serviceState() const { return m_initializationState; }
  // The status of the last fetch as the main thread knows it.
  platform::ConfigRequestStatus LastRequestStatus() const { return m_lastStatus; }

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Step;
  engine::Routine Initialize();
  // Waits for a started step; false (logged) when it failed or timed out.
  bool Finish(const Step& step, const char* what);
  void OnFetchCompleted(const platform::ConfigResponse& response);
  void ApplyRemoteSettings(const platform::ConfigResponse& response);
  void Write(LogLevel level, const std::string& line) const;

  ServiceInitState m_initializationState = ServiceInitState::Uninitialized;
  platform::ConfigRequestStatus m_lastStatus = platform::ConfigRequestStatus::None;
  int m_fetchListener = 0;
};

}  // namespace economy
