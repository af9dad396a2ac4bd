#pragma once
// AttributionAdapter: starts the install-attribution service once the ad mediation
// service is ready, and forwards the content-revenue milestones to it. Its application
// key is a deployment setting (PlatformSettings), never written in code or logs.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace platform {
class AttributionService;
}

namespace economy {

class AttributionAdapter : public engine::Behaviour {
 public:
  // The adapter that woke last, while it lives.
  static AttributionAdapter* Instance() { return s_instance.Get(); }

  // Starts the service once: store type, the consent platform's opt-in answer,
  // connect, and the ad revenue of every impression the mediation service reports
  // (`impressionRevenue` carries each impression's revenue).
  void InitAttribution(engine::Event<double>& impressionRevenue);
  bool IsInitialized() const { return _isInit; }

  // Sends the attribution event with the value as decimal text; nothing without an
  // adapter or before the service started.
  static void SendEvent(const std::string& eventName, int value);

  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnImpressionRevenue(double revenue);

  static engine::Ref<AttributionAdapter> s_instance;
  std::string m_sdkKey;
  bool _isInit = false;
  platform::AttributionService* m_service = nullptr;
};

}  // namespace economy
