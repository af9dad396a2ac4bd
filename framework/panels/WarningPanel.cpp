/*
 * Opens message boxes, fills them and takes them down again. Show empties the agent slot, makes a
 * new panel and hands it to the fluent setters, which answer the same panel. Closing by button,
 * background tap, delay or Hide ends in HideMessage(), which marks the panel disposed, frees the
 * slot if the panel still holds it and, for a panel with a template, leaves the destruction to a
 * delayed DestroyPanel. In between, OnVisibilityChanged can hide and show the panel, restarting
 * its animation and endless indicator.
 */
#include "framework/panels/WarningPanel.h"

#include <stdexcept>

#include "content/localization/LocalizationManager.h"
#include "economy/store/ConstSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "framework/panels/EndlessIndicatorAction.h"
#include "framework/panels/EndlessRotation.h"
#include "framework/timing/DelayedCallHandler.h"
#include "framework/timing/DoSmoothInstruction.h"
#include "framework/ui/PointerClickHandler.h"
#include "framework/ui/ServicePictures.h"
#include "framework/utils/Utils.h"
#include "framework/views/OrderedViewsManager.h"

namespace framework {
namespace {

constexpr float kDestroyDelay = 0.5f;   // real seconds between closing and destroying
constexpr float kNoCountdown = -10.0f;  // a close_delay at or below this never closes

template <typename Part>
void Reveal(const engine::Ref<Part>& part) {
  if (Part* p = part.Get()) p->gameObject()->SetActive(true);
}

// Adds closing to a button's listeners once, after the others.
void AddClosing(engine::Button* button, const engine::Action<>& close) {
  button->onClick -= close;
  button->onClick += close;
}

}  // namespace

// ---- opening ----

WarningPanel* WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
  // The panel shown before stays on screen; it is only no longer the current one.
  ForgetAgent();
  // The slot has to be empty here, because a registered panel would be answered instead of a new
  // one being made. The second argument asks for the first child position, which puts a panel
  // below the fade beneath the other service elements.
  WarningPanel* created = CheckUIAgentOrStandBy(template_path, !layer_above_fade);
  if (created->IsStandBy()) return created;
  if (isOrderedView && !layer_above_fade) OrderedViewsManager::AddView(created, 0);
  if (engine::UiAnimator* a = created->animator.Get()) a->SetTrigger("Show");
  return created;
}

WarningPanel* WarningPanel::Show(const std::string& message, bool layer_above_fade, bool isOrderedView) {
  return Show(layer_above_fade, isOrderedView)->SetMessage(message);
}

WarningPanel* WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
  // externalLink is passed on as isOrderedView, so it decides whether the panel joins the ordered
  // views.
  return Show(layer_above_fade, externalLink)
      ->SetMessage(content::LocalizationManager::GetString(kPleaseWaitKey, "Please wait"))
      ->SetEndlessProgress(true)
      ->OnFadeClick({}, true);
}

WarningPanel* WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
  return Show(layer_above_fade, isOrderedView)->SetImage(ServicePictures::Load(ServicePictures::kNoInternet), true);
}

WarningPanel* WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
  // An open panel is answered unchanged: it keeps its own text, and both flags are ignored.
  if (WarningPanel* current = Instance()) return current;
  return Show(content::LocalizationManager::GetString(kTryLaterKey, "Oh, something broken. Please try again later."),
              layer_above_fade, isOrderedView);
}

WarningPanel* WarningPanel::ShowUpdateApplication() {
  WarningPanel* prompt = Show(true, false);
  prompt->SetMessage(content::LocalizationManager::GetString(kUpdateMessageKey, "Please update!"))
      ->SetTitle(content::LocalizationManager::GetString(kUpdateTitleKey, "Update is available!"));
  // The action holds a weak handle, so it reaches the panel only while that lives. OnAccept gets
  // false for closing because the Android branch has to leave the prompt open.
  engine::Ref<WarningPanel> self(prompt);
  prompt->OnAccept(
      [self] {
        if (engine::Application::Platform() == engine::RuntimePlatform::Android) {
          engine::Application::OpenURL(economy::ConstSettings::GetApplicationMarketURL());
        } else if (WarningPanel* p = self.Get()) {
          p->HideMessage();
        }
      },
      false);
  return prompt;
}

// Turns false as soon as the current panel starts closing, since HideMessage empties the slot
// while the object still plays its animation. A stand-by panel in the slot counts as shown.
bool WarningPanel::IsShown() { return Instance() != nullptr; }

void WarningPanel::Hide() {
  if (WarningPanel* current = Instance()) current->HideMessage();
}

// ---- filling ----

WarningPanel* WarningPanel::SetTitle(const std::string& text) {
  if (engine::Text* t = tigle_text.Get(); t && !IsStandBy()) {
    t->gameObject()->SetActive(true);
    t->SetText(text);
  }
  return this;
}

WarningPanel* WarningPanel::SetMessage(const std::string& text) {
  if (engine::Text* t = warning_text.Get(); t && !IsStandBy()) {
    t->gameObject()->SetActive(true);
    t->SetText(text);
  }
  return this;
}

WarningPanel* WarningPanel::SetImage(std::shared_ptr<engine::Sprite> picture, bool isBlinking) {
  engine::Image* picturePart = image.Get();
  if (!picturePart || IsStandBy()) return this;
  picturePart->gameObject()->SetActive(true);
  picturePart->SetSprite(std::move(picture));
  // The picture must take raycasts, or the tap that runs the accept listeners would not reach it.
  picturePart->SetRaycastTarget(true);
  engine::Ref<WarningPanel> self(this);
  picturePart->gameObject()->GetOrAddComponent<PointerClickHandler>()->OnClick([self](engine::PointerEventData&) {
    if (WarningPanel* p = self.Get()) p->InvokeAccept();
  });
  // The blinking routine is started only on an active object; a panel hidden at this moment gets a
  // still picture.
  if (isBlinking && gameObject()->ActiveInHierarchy()) {
    const float from = picturePart->color().a;
    // The target always differs from the start: an opaque picture heads for 0.25, one at 0.5 heads
    // for 1.
    const float to = from == 1.0f ? 0.25f : 1.0f;
    engine::Ref<engine::Image> target(picturePart);
    StartRoutine(DoSmoothInstruction(from, to, 1.0f,
                                     [target](float alpha) {
                                       if (engine::Image* i = target.Get()) {
                                         engine::Color c = i->color();
                                         c.a = alpha;
                                         i->SetColor(c);
                                       }
                                     })
                     .SetLoop(-1, true)
                     .SetUnscaleTime(true)
                     .ToRoutine());
  }
  return this;
}

WarningPanel* WarningPanel::SetToggle(const std::string& label, engine::Action<bool> action, bool defaultValue) {
  engine::Toggle* box = toggle.Get();
  if (!box || IsStandBy()) return this;
  // An empty label only hides the box. Its listeners and value stay, so TryGetToggleValue still
  // reads it.
  if (label.empty()) {
    box->gameObject()->SetActive(false);
    return this;
  }
  box->gameObject()->SetActive(true);
  if (engine::Text* t = toggle_text.Get()) t->SetText(label);
  box->onValueChanged.Clear();
  box->SetIsOnWithoutNotify(defaultValue);
  if (action) box->onValueChanged += std::move(action);
  return this;
}

bool WarningPanel::TryGetToggleValue(bool& value) const {
  value = false;
  engine::Toggle* box = toggle.Get();
  if (IsStandBy() || !box) return false;
  value = box->IsOn();
  return true;
}

// Actions add up over repeated calls, and closing is moved behind those present so far. An empty
// action with close_on_accept true adds closing alone.
WarningPanel* WarningPanel::OnAccept(engine::Action<> action, bool close_on_accept) {
  engine::Button* button = accept_button.Get();
  if (!button || IsStandBy()) return this;
  button->gameObject()->SetActive(true);
  if (action) button->onClick += std::move(action);
  if (close_on_accept) AddClosing(button, engine::Action<>::Bind(this, &WarningPanel::Close));
  return this;
}

WarningPanel* WarningPanel::OnCancel(engine::Action<> action, bool cloase_on_cancel) {
  engine::Button* button = cancel_button.Get();
  if (!button || IsStandBy()) return this;
  button->gameObject()->SetActive(true);
  if (action) button->onClick += std::move(action);
  if (cloase_on_cancel) AddClosing(button, engine::Action<>::Bind(this, &WarningPanel::Close));
  return this;
}

WarningPanel* WarningPanel::OnFadeClick(engine::Action<> action, bool close_on_click) {
  if (action) click_on_fade_.push_back(std::move(action));
  if (close_on_click) {
    const engine::Action<> close = engine::Action<>::Bind(this, &WarningPanel::Close);
    // An equal closing action is taken out before it is appended: a, close followed by b with
    // closing becomes a, b, close.
    std::erase(click_on_fade_, close);
    click_on_fade_.push_back(close);
  }
  return this;
}

WarningPanel* WarningPanel::SetEndlessProgress(bool with_rotation) {
  engine::Image* indicator = process_indicator.Get();
  // The flag keeps a second call from adding another rotation and another routine.
  if (endless_process_enabled_ || !indicator || IsStandBy()) return this;
  indicator->gameObject()->SetActive(true);
  if (with_rotation) indicator->gameObject()->AddComponent<EndlessRotation>();
  // Set even when the panel is inactive and the routine cannot start yet; OnVisibilityChanged
  // reads it to start the routine later.
  endless_process_enabled_ = true;
  StartEndlessRoutine();
  return this;
}

WarningPanel* WarningPanel::SetProgress(float percent) {
  try {
    // Endless mode ends first, or its rotation and routine would go on working on the same
    // indicator. A missing indicator is logged below, and the chain of calls goes on.
    StopEndlessProgress();
    engine::Image* indicator = process_indicator.Get();
    if (!indicator) throw std::runtime_error("the panel has no progress indicator");
    indicator->gameObject()->SetActive(true);
    indicator->SetFillAmount(percent);
  } catch (...) {
    Utils::LogException(std::current_exception(), "Warning Panel progress");
  }
  return this;
}

WarningPanel* WarningPanel::HideProgressIndicator() {
  StopEndlessProgress();
  if (engine::Image* indicator = process_indicator.Get()) indicator->gameObject()->SetActive(false);
  return this;
}

WarningPanel* WarningPanel::HideMessage(float delay) {
  // Only sets the countdown that Update runs. A later call replaces the delay, and a value of -10
  // or less switches it off.
  close_delay_ = delay;
  return this;
}

void WarningPanel::HideMessage() {
  // Makes closing happen once, although buttons, taps and Update can all call this again before
  // the object is destroyed.
  if (disposed_) return;
  if (IsStandBy()) {
    OrderedViewsManager::RemoveView(this);
    // Only the component goes, because a stand-by panel sits directly on the shared service
    // container.
    Destroy(this);
  } else {
    if (engine::UiAnimator* a = animator.Get()) a->SetTrigger("Hide");
    DelayedCallHandler::DelayedCall(engine::Action<>::Bind(this, &WarningPanel::DestroyPanel), kDestroyDelay, true);
  }
  disposed_ = true;
  // An older panel that closes must not push a newer one out of the slot.
  if (Instance() == this) ForgetAgent();
}

// ---- life ----

void WarningPanel::Update() {
  // The initial -20 stops here every time. A delay of 2 counts down past 0, and the next frame
  // finds it negative and closes the panel; further calls do nothing through disposed_, until the
  // value reaches -10.
  if (close_delay_ <= kNoCountdown) return;
  if (close_delay_ < 0.0f) HideMessage();
  close_delay_ -= engine::Time::UnscaledDeltaTime();
}

void WarningPanel::OnPointerClick(engine::PointerEventData& data) {
  // Only taps on the dimmed background itself; the panel's own parts keep theirs.
  engine::GameObject* hit = data.rawPointerPress.Get();
  // A tap that carries no pressed object counts as one on the background.
  if (hit && hit != gameObject()) return;
  // The loop runs over a copy, since an action may call OnFadeClick and change the list. Each
  // failure is caught on its own, so one throwing action does not keep the later ones, closing
  // among them, from running.
  const std::vector<engine::Action<>> actions = click_on_fade_;
  for (const engine::Action<>& action : actions) {
    try {
      action();
    } catch (...) {
      Utils::LogException(std::current_exception(), "Warning Panel fade click");
    }
  }
}

void WarningPanel::OnVisibilityChanged(bool visible) {
  if (!IsAlive()) return;
  // Read before SetActive, so that a repeated call with true neither replays the animation nor
  // starts a second endless routine.
  const bool wasActive = gameObject()->ActiveSelf();
  gameObject()->SetActive(visible);
  if (!visible) return;
  // A panel that is closing does not become the current one again.
  if (!disposed_) SetAgent(this);
  if (!wasActive) {
    if (engine::UiAnimator* a = animator.Get()) a->SetTrigger("Show");
    if (endless_process_enabled_) StartEndlessRoutine();
  }
}

// Also covers a panel destroyed without going through HideMessage, which must not stay behind in
// the ordered views.
void WarningPanel::OnAgentDestroy() { OrderedViewsManager::RemoveView(this); }

void WarningPanel::DestroyPanel() {
  OrderedViewsManager::RemoveView(this);
  Destroy(gameObject());
}

void WarningPanel::StopEndlessProgress() {
  // Lets SetProgress and HideProgressIndicator call this in either mode. Clearing the flag at the
  // end keeps OnVisibilityChanged from starting the routine again and lets SetEndlessProgress work
  // anew.
  if (!endless_process_enabled_) return;
  if (engine::Image* indicator = process_indicator.Get()) {
    if (auto* rotation = indicator->GetComponent<EndlessRotation>()) engine::Object::Destroy(rotation);
  }
  StopAllRoutines();
  endless_process_enabled_ = false;
}

void WarningPanel::StartEndlessRoutine() {
  if (!gameObject()->ActiveInHierarchy()) return;  // it starts again when the panel shows
  StartRoutine(EndlessIndicatorAction(process_indicator.Get()).ToRoutine());
}

// Runs the accept button's own listeners, so a tap on the picture does whatever OnAccept has
// added, closing included. The button need not be showing.
void WarningPanel::InvokeAccept() {
  if (engine::Button* button = accept_button.Get()) button->onClick.Invoke();
}

}  // namespace framework
