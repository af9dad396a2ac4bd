// The gate downloads wait on until the network is usable, with its panels, and the
// no-internet picture's repeating check.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "content/scenes/wyn/NetworkReachabilityHandler.h"
#include "content/scenes/wyn/NoInternetPlug.h"
#include "content/scenes/wyn/WaitAllowInternet.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/panels/WarningPanel.h"
#include "framework/settings/WYNSettings.h"
#include "framework/ui/ServiceTemplates.h"

namespace content::wyn {
namespace {

using engine::NetworkReachability;
using framework::WarningPanel;

// Sets the state that a gate reads on its next KeepWaiting call, so a test can change the network
// between two looks.
void Network(NetworkReachability r) { engine::Application::SetInternetReachability(r); }

// A missing panel or text gives an empty string, so a comparison fails with a readable message
// instead of a null access.
std::string Message(const WarningPanel* panel) {
  return panel && panel->warning_text ? panel->warning_text->text() : "";
}

class ConnectivityGateTest : public ::testing::Test {
 protected:
  // The engine member is constructed before this body runs. The available languages are set before
  // Initialize, which is given None and so has no language fixed by the caller; the tests then
  // expect English texts.
  ConnectivityGateTest() {
    framework::ServiceTemplates::Register();
    framework::WYNSettings::Settings().available_languages = {Languages::Language::English,
                                                              Languages::Language::Russian};
    engine::Application::SetSystemLanguage("en_US");
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Languages::Language::None);
  }
  engine::test::TestEngine t;
};

TEST_F(ConnectivityGateTest, OfflineItWaitsWithItsMessageAndGoesOnWhenTheNetworkReturns) {
  Network(NetworkReachability::NotReachable);
  // Called without functions of its own, the gate depends on the network and the Wi-Fi setting
  // alone.
  auto gate = NetworkReachabilityHandler::WaitAllowLoading();
  EXPECT_TRUE(gate->KeepWaiting());
  EXPECT_FALSE(gate->dialogVisible()) << "the first look only notes the state";
  EXPECT_FALSE(WarningPanel::IsShown());
  // The panel needs two looks in the same state: the first records it, the second opens the
  // dialog. The other tests call KeepWaiting in pairs for this reason.
  EXPECT_TRUE(gate->KeepWaiting());
  ASSERT_TRUE(gate->dialogVisible());
  EXPECT_EQ(Message(gate->panel()), "Waiting for network connection");
  EXPECT_TRUE(gate->panel()->endless_process_enabled());
  EXPECT_TRUE(gate->KeepWaiting());
  EXPECT_EQ(WarningPanel::Instance(), gate->panel()) << "one panel per state";

  Network(NetworkReachability::ReachableViaLocalAreaNetwork);
  // The pointer is saved first, because the gate lets go of its panel in the call that ends the
  // wait.
  WarningPanel* shown = gate->panel();
  EXPECT_FALSE(gate->KeepWaiting());
  EXPECT_TRUE(shown->disposed()) << "the panel closes when the wait ends";
  EXPECT_FALSE(gate->dialogVisible());
}

TEST_F(ConnectivityGateTest, ARoutineResumesOnceTheNetworkIsUsable) {
  Network(NetworkReachability::NotReachable);
  bool downloaded = false;
  auto* host = engine::GameObject::Create("Downloader")->AddComponent<engine::Behaviour>();
  auto gate = NetworkReachabilityHandler::WaitAllowLoading();
  // The gate and the flag are parameters, not captures. A coroutine keeps its parameters in its
  // own frame, while captures would die with the temporary lambda at the end of this statement.
  // The shared pointer also keeps the gate alive while the routine waits.
  host->StartRoutine([](std::shared_ptr<WaitAllowInternet> g, bool& done) -> engine::Routine {
    co_await *g;
    done = true;
  }(gate, downloaded));
  // Ten steps leave room for both looks, so the panel is up while the routine is still held.
  t.Step(10);
  EXPECT_FALSE(downloaded);
  EXPECT_TRUE(WarningPanel::IsShown());
  Network(NetworkReachability::ReachableViaCarrierDataNetwork);
  t.Step(1);
  EXPECT_TRUE(downloaded) << "mobile data will do while Wi-Fi only is off";
  EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(ConnectivityGateTest, WiFiOnlyKeepsWaitingOnMobileDataUntilWiFiComes) {
  Network(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_FALSE(WaitAllowInternet({}, {}).KeepWaiting()) << "mobile data ends the wait at the first look";

  // The setting is static, so it applies to gates built later too; the gate named again still
  // meets it below.
  WaitAllowInternet::SetUseWiFiOnly(true);
  WaitAllowInternet gate({}, {});
  EXPECT_TRUE(gate.KeepWaiting());
  EXPECT_TRUE(gate.KeepWaiting());
  WarningPanel* advice = gate.panel();
  ASSERT_NE(advice, nullptr);
  EXPECT_EQ(Message(advice), "Recommended to use WiFi only");
  EXPECT_EQ(advice->toggle_text->text(), "Using WiFi only");
  EXPECT_TRUE(advice->toggle->IsOn());
  advice->accept_button->onClick.Invoke();
  EXPECT_TRUE(WaitAllowInternet::isUseWiFiOnly()) << "accepting with the box on keeps Wi-Fi only";
  EXPECT_TRUE(advice->disposed());
  // Two looks are made because a fresh state would open its panel on the second one.
  EXPECT_TRUE(gate.KeepWaiting());
  EXPECT_TRUE(gate.KeepWaiting());
  EXPECT_FALSE(WarningPanel::IsShown()) << "a closed panel does not open again in the same state";

  // A changed state starts the count of looks anew, so the same gate can show a panel again, now
  // with the offline message.
  Network(NetworkReachability::NotReachable);
  EXPECT_TRUE(gate.KeepWaiting());
  EXPECT_TRUE(gate.KeepWaiting());
  EXPECT_EQ(Message(gate.panel()), "Waiting for network connection");
  // Wi-Fi ends the wait even though the Wi-Fi only setting is still on.
  Network(NetworkReachability::ReachableViaLocalAreaNetwork);
  WarningPanel* waiting = gate.panel();
  EXPECT_FALSE(gate.KeepWaiting());
  EXPECT_TRUE(waiting->disposed());

  // Cancelling the advice lets mobile data through.
  Network(NetworkReachability::ReachableViaCarrierDataNetwork);
  WaitAllowInternet again({}, {});
  again.KeepWaiting();
  again.KeepWaiting();
  ASSERT_NE(again.panel(), nullptr);
  // Cancelling clears the shared setting, which the handler reports as well, so the next look
  // accepts mobile data without any change of the network.
  again.panel()->cancel_button->onClick.Invoke();
  EXPECT_FALSE(NetworkReachabilityHandler::isUseWiFiOnly());
  EXPECT_FALSE(again.KeepWaiting());
}

TEST_F(ConnectivityGateTest, TheCallersFunctionsSilenceOrEndTheWait) {
  Network(NetworkReachability::NotReachable);
  bool display = true;
  bool stillNeeded = true;
  // The first function says whether the wait is still needed, the second whether a panel may be
  // shown. Both are asked again on later looks, so changing the captured variables takes effect at
  // once.
  auto gate = NetworkReachabilityHandler::WaitAllowLoading([&] { return stillNeeded; }, [&] { return display; });
  gate->KeepWaiting();
  gate->KeepWaiting();
  WarningPanel* shown = gate->panel();
  ASSERT_NE(shown, nullptr);
  // Forbidding the display closes an open panel on the next look but does not end the wait.
  display = false;
  EXPECT_TRUE(gate->KeepWaiting()) << "without a panel it still waits";
  EXPECT_TRUE(shown->disposed());
  EXPECT_TRUE(gate->KeepWaiting());
  EXPECT_FALSE(WarningPanel::IsShown());
  // The network is still unreachable here, so the end of the wait comes from the caller's function
  // alone.
  stillNeeded = false;
  EXPECT_FALSE(gate->KeepWaiting()) << "the caller no longer needs the network";
}

TEST_F(ConnectivityGateTest, ARussianPlayerReadsTheWaitInRussian) {
  Languages::SetLanguage(Languages::Language::Russian);
  // The text is chosen when the function is called: after the switch back to English below, the
  // handler returns the English line.
  EXPECT_EQ(WaitAllowInternet::LangTextWaitNetworcConnection(), "Ожидание сетевого подключения");
  Network(NetworkReachability::NotReachable);
  WaitAllowInternet gate({}, {});
  gate.KeepWaiting();
  gate.KeepWaiting();
  EXPECT_EQ(Message(gate.panel()), "Ожидание сетевого подключения");
  Languages::SetLanguage(Languages::Language::English);
  EXPECT_EQ(NetworkReachabilityHandler::LangTextWaitNetworcConnection(), "Waiting for network connection");
}

TEST_F(ConnectivityGateTest, TheNoInternetPictureFollowsTheNetworkEverySecond) {
  Network(NetworkReachability::NotReachable);
  engine::GameObject* screen = engine::RectTransform::Create("Screen")->gameObject();
  engine::GameObject* picture = engine::RectTransform::Create("NoInternet", screen->transform())->gameObject();
  // The screen is inactive while the component is added, so the picture is assigned before the
  // plug is enabled and makes its first check.
  screen->SetActive(false);
  auto* plug = screen->AddComponent<NoInternetPlug>();
  plug->plug = picture;
  screen->SetActive(true);
  EXPECT_TRUE(picture->ActiveSelf()) << "checked at once";
  EXPECT_TRUE(plug->action.IsRunning());

  // The event system has to exist before the tap, as the tap's effect is read from its selected
  // object.
  auto* system = engine::EventSystem::EnsureExists();
  engine::PointerEventData tap;
  plug->OnPointerDown(tap);
  EXPECT_EQ(system->CurrentSelectedGameObject(), screen) << "offline, a tap stays on the picture";

  Network(NetworkReachability::ReachableViaCarrierDataNetwork);
  t.StepSeconds(0.5);
  EXPECT_TRUE(picture->ActiveSelf()) << "not yet looked again";
  // 0.5 + 0.6 = 1.1 s have passed since the first check, so the one due after a second has run.
  t.StepSeconds(0.6);
  EXPECT_FALSE(picture->ActiveSelf()) << "mobile data counts as online";
  Network(NetworkReachability::NotReachable);
  // Slightly more than a second again, enough to take in the next check.
  t.StepSeconds(1.05);
  EXPECT_TRUE(picture->ActiveSelf());

  plug->SetEnabled(false);
  EXPECT_FALSE(plug->action.IsRunning());
  Network(NetworkReachability::ReachableViaLocalAreaNetwork);
  // Two seconds would hold at least one further check if the routine were still running, so the
  // unchanged picture shows that it stopped.
  t.StepSeconds(2.0);
  EXPECT_TRUE(picture->ActiveSelf()) << "a disabled plug looks no more";

  engine::GameObject* other = engine::RectTransform::Create("BundleScreen")->gameObject();
  other->SetActive(false);
  auto* bundlesOnly = other->AddComponent<NoInternetPlug>();
  // Set while the object is inactive, so that the flag is already in place when the plug is
  // enabled.
  bundlesOnly->forAssetBundlesOnly = true;
  other->SetActive(true);
  EXPECT_FALSE(bundlesOnly->action.IsRunning()) << "without bundle storage it does nothing";
}

}  // namespace
}  // namespace content::wyn
