#pragma once
// WarningPanel: the framework's message box, made on demand from the template
// "WarningPanel" on the service canvas and filled through fluent setters:
//
//   WarningPanel::Show("Download failed")->SetTitle("Oops")->OnAccept(retry, true)->OnCancel({}, true);
//
// Every Show opens a new panel; the agent slot holds the panel shown last (the
// current panel). Below the fade a panel can take part in the ordered views, which
// keep only the newest one visible; above the fade it is drawn over every service
// element. Panels survive scene changes and close with the "Hide" animation, their
// object destroyed 0.5 s of real time later. Without the template a stand-by panel
// shows nothing: its setters that show a part do nothing, while OnFadeClick and the
// delayed HideMessage still work. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "framework/services/AgentObject.h"
#include "framework/views/IOrderedView.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class Toggle;
class UiAnimator;
}  // namespace engine

namespace framework {

class WarningPanel : public AgentObject<WarningPanel>, public IOrderedView, public engine::IPointerClickHandler {
 public:
  static constexpr const char* template_path = "WarningPanel";
  // Keys of the ready-made panels' texts in the language tables.
  static constexpr const char* kPleaseWaitKey = "panel_please_wait";
  static constexpr const char* kTryLaterKey = "panel_try_later";
  static constexpr const char* kUpdateMessageKey = "panel_update_message";
  static constexpr const char* kUpdateTitleKey = "panel_update_title";

  // ---- opening ----

  // A new panel; with layer_above_fade over every service element, else beneath them
  // (and on the ordered views when isOrderedView).
  static WarningPanel* Show(bool layer_above_fade = false, bool isOrderedView = true);
  static WarningPanel* Show(const std::string& message, bool layer_above_fade = false, bool isOrderedView = true);
  // (A text literal would otherwise choose the flags overload.)
  static WarningPanel* Show(const char* message, bool layer_above_fade = false, bool isOrderedView = true) {
    return Show(std::string(message ? message : ""), layer_above_fade, isOrderedView);
  }
  // "Please wait" with the endless progress; a tap on the background closes it.
  static WarningPanel* ShowPleaseWait(bool layer_above_fade = false, bool externalLink = true);
  // The blinking no-connection picture.
  static WarningPanel* ShowNoConnection(bool layer_above_fade = false, bool isOrderedView = true);
  // The current panel when one is open, else a new one asking to try again later.
  static WarningPanel* ShowWarningTryLater(bool layer_above_fade = false, bool isOrderedView = true);
  // The update prompt above the fade; on Android accepting opens the store page and the
  // prompt stays, elsewhere accepting closes it.
  static WarningPanel* ShowUpdateApplication();
  static bool IsShown();
  // Closes the current panel; nothing when there is none.
  static void Hide();

  // ---- filling ----

  WarningPanel* SetTitle(const std::string& text);
  WarningPanel* SetMessage(const std::string& text);
  // Shows the picture; a tap on it acts like the accept button.
  WarningPanel* SetImage(std::shared_ptr<engine::Sprite> picture, bool isBlinking);
  // Shows the check box with the label (an empty label hides it), in `defaultValue`
  // without telling anyone, then listens to it with `action` alone.
  WarningPanel* SetToggle(const std::string& label, engine::Action<bool> action, bool defaultValue);
  // False (and value false) on a panel without a check box.
  bool TryGetToggleValue(bool& value) const;
  WarningPanel* OnAccept(engine::Action<> action, bool close_on_accept);
  WarningPanel* OnCancel(engine::Action<> action, bool cloase_on_cancel);
  // Adds a background-tap action; closing, when asked, comes last and once.
  WarningPanel* OnFadeClick(engine::Action<> action, bool close_on_click);
  WarningPanel* SetEndlessProgress(bool with_rotation);
  WarningPanel* SetProgress(float percent);
  WarningPanel* HideProgressIndicator();
  // Closes the panel after `delay` seconds of real time.
  WarningPanel* HideMessage(float delay);
  // Closes the panel now.
  void HideMessage();

  // ---- state ----

  bool disposed() const { return disposed_; }
  bool endless_process_enabled() const { return endless_process_enabled_; }
  float close_delay() const { return close_delay_; }
  const std::vector<engine::Action<>>& click_on_fade() const { return click_on_fade_; }

  void OnVisibilityChanged(bool visible) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void Update() override;

  // The template's parts; any may be missing.
  engine::Ref<engine::UiAnimator> animator;
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::Text> tigle_text;
  engine::Ref<engine::Text> warning_text;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Text> toggle_text;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> process_indicator;
  engine::Ref<engine::Button> accept_button;
  engine::Ref<engine::Button> cancel_button;

 protected:
  void OnAgentDestroy() override;

 private:
  void Close() { HideMessage(); }
  void DestroyPanel();
  void StopEndlessProgress();
  void StartEndlessRoutine();
  void InvokeAccept();

  std::vector<engine::Action<>> click_on_fade_;
  bool endless_process_enabled_ = false;
  float close_delay_ = -20.0f;
  bool disposed_ = false;
};

}  // namespace framework
