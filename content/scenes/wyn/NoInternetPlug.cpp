/*
 * Ties the visibility of plug to the engine's reachability: OnEnable makes one check and starts a
 * repeating one, and OnDisable stops it through the handle in action, which also tells the tap
 * handler whether the watch runs.
 */
#include "content/scenes/wyn/NoInternetPlug.h"

#include "engine/core/Application.h"
#include "engine/ui/EventSystem.h"
#include "framework/settings/WYNSettings.h"
#include "framework/timing/DelayedCallHandler.h"

namespace content::wyn {
namespace {

bool Offline() { return engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable; }

}  // namespace

void NoInternetPlug::OnEnable() {
  if (forAssetBundlesOnly && !framework::WYNSettings::AllowedAssetBundles()) return;
  Refresh();
  action = framework::DelayedCallHandler::InvokeRepeating(engine::Action<>::Bind(this, &NoInternetPlug::Refresh), 1.0f);
}

void NoInternetPlug::OnDisable() {
  framework::DelayedCallHandler::StopDelayedCall(action);
  action = {};
}

void NoInternetPlug::Refresh() {
  if (plug) plug->SetActive(Offline());
}

void NoInternetPlug::OnPointerDown(engine::PointerEventData&) {
  // After an early return in OnEnable no repetition runs, so a tap does nothing even while
  // offline.
  if (!action.IsRunning() || !Offline()) return;
  if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

}  // namespace content::wyn
