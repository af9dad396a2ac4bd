#pragma once
// WaitAllowInternet: the gate a download waits on until the device has a network the
// player accepts: Wi-Fi (or a local network), or mobile data unless the player chose
// Wi-Fi only. A routine awaits it (co_await gate); each frame it looks at the network
// once and, while it waits, shows one framework panel per network state: a waiting
// message with a spinning indicator offline, or on mobile data with Wi-Fi only chosen,
// the Wi-Fi advice with its check box. The first look only notes the state.
//
// IsStillWaitReachable, when given, ends the wait once it answers false (the caller no
// longer needs the network); isDisplayDialog, when given, keeps the panel away while it
// answers false. The Wi-Fi-only choice lasts for the run and is shared by every gate.
// Main thread only.

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/panels/WarningPanel.h"

namespace content::wyn {

class WaitAllowInternet : public engine::CustomYieldInstruction {
 public:
  // No real network state has this value, so the first look always notes a change.
  static constexpr int kUnknownReachability = 255;

  WaitAllowInternet(std::function<bool()> IsStillWaitReachable, std::function<bool()> isDisplayDialog);

  // The player's choice to download over Wi-Fi only.
  static bool isUseWiFiOnly();
  static void SetUseWiFiOnly(bool wifiOnly);

  // One look at the network; true to go on waiting.
  bool KeepWaiting() override;
  void Reset() override {}

  // Closes the panel this gate opened, if it is still up.
  void HideMessage();
  bool dialogVisible() const { return dialogVisible_; }
  int currentReachability() const { return currentReachability_; }
  framework::WarningPanel* panel() const { return panel_.Get(); }

  // "Ожидание сетевого подключения" for a Russian player, else "Waiting for network connection".
  static std::string LangTextWaitNetworcConnection();
  // The player dismissed the Wi-Fi advice: mobile data will do.
  static void WarningMessageCancel();

 private:
  void ShowPanel();

  std::function<bool()> IsStillWaitReachable;
  std::function<bool()> isDisplayDialog;
  bool dialogVisible_ = false;
  int currentReachability_ = kUnknownReachability;
  engine::Ref<framework::WarningPanel> panel_;
};

}  // namespace content::wyn
