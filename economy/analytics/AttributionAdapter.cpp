/*
 * Owns the game's link to the attribution service. Awake must run first because it stores the key
 * that InitAttribution uses; after that, impressions, milestone events and resumes all go through
 * m_service.
 */
#include "economy/analytics/AttributionAdapter.h"

#include "engine/core/Debug.h"
#include "platform/PlatformSettings.h"
#include "platform/attribution/AttributionService.h"

namespace economy {

engine::Ref<AttributionAdapter> AttributionAdapter::s_instance;

namespace {
constexpr const char* Prefix = "[Attribution] ";
}

void AttributionAdapter::Awake() {
  m_sdkKey = platform::PlatformSettings::Get().attribution.appKey;
  s_instance = this;
}

void AttributionAdapter::InitAttribution(engine::Event<double>& impressionRevenue) {
  if (_isInit) return;
  engine::Debug::LogDebug(engine::Str(Prefix, "starting install attribution"));
  m_service = platform::AttributionService::GetInstance(m_sdkKey);
  // Returning before _isInit is set lets a later call try again.
  if (!m_service) return;
  m_service->SetStoreType(platform::AttributionStore::GooglePlay);
  // The consent answer is settled before Connect, so the service has it when the connection
  // starts.
  bool optedIn = m_service->DecideOptInFromConsentPlatform();
  engine::Debug::LogDebug(engine::Str(Prefix, "consent platform answer: ", optedIn ? "opted in" : "opted out"));
  m_service->Connect();
  impressionRevenue += engine::Action<double>::Bind(this, &AttributionAdapter::OnImpressionRevenue);
  _isInit = true;
}

void AttributionAdapter::OnImpressionRevenue(double revenue) {
  if (m_service) m_service->TrackAdRevenue(revenue);
}

void AttributionAdapter::SendEvent(const std::string& eventName, int value) {
  AttributionAdapter* adapter = Instance();
  if (!adapter || !adapter->m_service) return;
  adapter->m_service->SendEvent(eventName, {{"value", std::to_string(value)}});
}

void AttributionAdapter::OnApplicationPause(bool paused) {
  if (!_isInit) {
    engine::Debug::Log(engine::Str(Prefix, "not initialised"));
    return;
  }
  // Connects again on each return to the foreground. _isInit is set only after m_service was
  // found, so the pointer needs no check here.
  if (!paused) m_service->Connect();
}

}  // namespace economy
