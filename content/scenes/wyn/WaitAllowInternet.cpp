/*
 * Decides at each look whether a wait for the network goes on, and keeps one panel in step with
 * that answer. A usable network or a caller that has stopped waiting closes the panel and ends the
 * wait, while a changed network state closes it and waits for another look. Only an unchanged,
 * unusable state can open a panel. The panel's callbacks write the Wi-Fi-only choice to run-wide
 * state, which the next look reads.
 */
#include "content/scenes/wyn/WaitAllowInternet.h"

#include "content/localization/Languages.h"
#include "engine/core/RunState.h"

namespace content::wyn {
namespace {

using engine::NetworkReachability;

// Held by RunState and not by a gate, so the static callbacks can write it without an instance.
struct GateChoice {
  bool useWiFiOnly = false;
};

bool Russian() { return Languages::GetLanguage() == Languages::Language::Russian; }

}  // namespace

WaitAllowInternet::WaitAllowInternet(std::function<bool()> IsStillWaitReachable, std::function<bool()> isDisplayDialog)
    : IsStillWaitReachable(std::move(IsStillWaitReachable)), isDisplayDialog(std::move(isDisplayDialog)) {}

bool WaitAllowInternet::isUseWiFiOnly() { return engine::RunState<GateChoice>().useWiFiOnly; }
void WaitAllowInternet::SetUseWiFiOnly(bool wifiOnly) { engine::RunState<GateChoice>().useWiFiOnly = wifiOnly; }

bool WaitAllowInternet::KeepWaiting() {
  const NetworkReachability r = engine::Application::InternetReachability();
  const bool usable = r == NetworkReachability::ReachableViaLocalAreaNetwork ||
                      (r == NetworkReachability::ReachableViaCarrierDataNetwork && !isUseWiFiOnly());
  if (usable) {
    HideMessage();
    return false;
  }
  // An empty function counts as "still waiting", so the gate then depends on the network alone.
  if (IsStillWaitReachable && !IsStillWaitReachable()) {
    HideMessage();
    return false;
  }
  // A new state costs one look without a panel: from 255, the first unusable look stores the state
  // and the second may show the panel. A panel worded for the previous state is closed here too.
  if (static_cast<int>(r) != currentReachability_) {
    currentReachability_ = static_cast<int>(r);
    HideMessage();
    return true;
  }
  if (isDisplayDialog && !isDisplayDialog()) {
    HideMessage();
    return true;
  }
  if (dialogVisible_) return true;
  ShowPanel();
  dialogVisible_ = true;
  return true;
}

void WaitAllowInternet::ShowPanel() {
  using framework::WarningPanel;
  if (currentReachability_ == static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork)) {
    WarningPanel* shown = WarningPanel::Show(
        Russian() ? "Рекомендуется использовать только сеть WiFi" : "Recommended to use WiFi only", true, true);
    // The callback may run when the panel is gone, so it tests this reference first; wifiOnly then
    // stays false.
    engine::Ref<WarningPanel> advice = shown;
    shown->SetToggle(Russian() ? "Использовать WiFi сеть" : "Using WiFi only", {}, true)
        ->OnAccept(
            [advice] {
              bool wifiOnly = false;
              if (advice) advice->TryGetToggleValue(wifiOnly);
              SetUseWiFiOnly(wifiOnly);
            },
            true)
        ->OnCancel(&WaitAllowInternet::WarningMessageCancel, true);
    panel_ = shown;
  } else {
    panel_ = WarningPanel::Show(LangTextWaitNetworcConnection(), true, true)->SetEndlessProgress(true);
  }
}

void WaitAllowInternet::HideMessage() {
  if (!dialogVisible_) return;
  // A panel that is already disposed is not hidden again; only the reference and the flag are
  // reset, which lets KeepWaiting open a new one.
  if (framework::WarningPanel* shown = panel_.Get(); shown && !shown->disposed()) shown->HideMessage();
  panel_ = nullptr;
  dialogVisible_ = false;
}

std::string WaitAllowInternet::LangTextWaitNetworcConnection() {
  return Russian() ? "Ожидание сетевого подключения" : "Waiting for network connection";
}

void WaitAllowInternet::WarningMessageCancel() { SetUseWiFiOnly(false); }

}  // namespace content::wyn
