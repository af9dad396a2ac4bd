/*
 * Recolours the current car and saves the result when it is applied. m_lastData holds the saved
 * colours, m_currentData those now on the car, and m_tweenTargets those the running tweens head
 * for; the price and the apply button come from comparing pending colours with saved ones. Slider
 * input goes through OnColorChanged to SetChannelColor, animated changes through
 * SetChannelColorWithAnimation, and both write with PutOnCar. TryApply settles the price and calls
 * Apply, while Undo returns to m_lastData. Initialize should run first, as it loads the car's
 * colours.
 */
#include "garage/tuning/PaintingTuningHandler.h"

#include <algorithm>
#include <string>

#include "economy/analytics/PlayerAnalytics.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/tuning/PaintingTuningView.h"
#include "garage/ui/widgets/ColorSlider.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace garage {

using engine::Color;

// Defined here because the header only forward-declares the record type.
PaintingTuningData PaintingTuningData::FromRecord(const driving::CarTuningSaveData& record) {
  return {record.paintColor(), record.attenuationColor(), record.wheelPaintColor(), record.interiourColor()};
}

unsigned PaintingTuningHandler::paintPrice() const {
  const PreviewCar* car = m_currentCar.Get();
  return car ? car->config().paintPrice() : 0u;
}

void PaintingTuningHandler::Initialize(PreviewCar* car) {
  if (!car) return;
  // Runs while m_currentCar is still the previous car, so unsaved paint is taken off its materials
  // before the switch.
  UndoWithoutAnimation();
  m_currentCar = car;
  const driving::CarConfig& config = car->config();
  if (CarTuningLoader* loader = CarTuningLoader::Instance()) {
    driving::CarTuningSaveData record;
    loader->LoadTuning(config, record);
    m_lastData = PaintingTuningData::FromRecord(record);
  } else {
    m_lastData = {config.defaultPaintColor(), config.defaultAttenuationColor(), config.defaultWheelPaintColor(),
                  config.defaultInteriourColor()};
  }
  m_currentData = m_lastData;
  PutAllOnCar();
  HideApply();
  const Color selected = m_currentData[m_state];
  // Puts the selected colour on again with gloss, which PutAllOnCar leaves out; for the wheels
  // this also sets the glossiness from alpha.
  OnColorChanged(selected);
  MoveSlider(selected);
  initialized.Invoke();
}

// ---- channels ----

void PaintingTuningHandler::PutOnCar(int channel, const Color& colour, bool gloss) {
  if (channel < 0 || channel >= PaintingTuningData::kChannelCount) return;
  // Stored before the car check, so the colour is kept even without a car or material.
  m_currentData.Set(channel, colour);
  const PreviewCar* car = m_currentCar.Get();
  if (!car) return;
  switch (channel) {
    case 0:
      if (car->m_carPaintMaterial) car->m_carPaintMaterial->SetMainColor(colour);
      break;
    case 1:
      if (car->m_carPaintMaterial) car->m_carPaintMaterial->SetColor(c_freshnelColorProperty, colour);
      break;
    case 2:
      if (car->m_wheelPaintMaterial) {
        car->m_wheelPaintMaterial->SetMainColor(colour);
        if (gloss) car->m_wheelPaintMaterial->SetFloat(c_glossinessProperty, colour.a);
      }
      break;
    default:
      if (car->m_interiourPaintMaterial) car->m_interiourPaintMaterial->SetMainColor(colour);
      break;
  }
}

void PaintingTuningHandler::PutAllOnCar() {
  for (int channel = 0; channel < PaintingTuningData::kChannelCount; ++channel) {
    PutOnCar(channel, m_currentData[channel], false);
  }
}

void PaintingTuningHandler::SetChannelColor(int channel, const Color& colour, bool gloss) {
  if (channel < 0 || channel >= PaintingTuningData::kChannelCount) return;
  // A colour set at once replaces a tween still on its way.
  m_tweens[static_cast<std::size_t>(channel)].Kill();
  m_tweens[static_cast<std::size_t>(channel)].Reset();
  PutOnCar(channel, colour, gloss);
  if (channel == m_state) MoveSlider(colour);
}

void PaintingTuningHandler::SetChannelColorWithAnimation(int channel, const Color& colour) {
  if (channel < 0 || channel >= PaintingTuningData::kChannelCount) return;
  const auto slot = static_cast<std::size_t>(channel);
  // Compared with the colour now on the car, not with a running tween's target, so a call in
  // mid-tween sets off again from where the colour stands.
  if (!framework::ColorUtils::Approximately(m_currentData[channel], colour)) {
    m_tweens[slot].Kill();
    // PendingData reads this while the tween is active, which is how RefreshApply below can
    // already price the target.
    m_tweenTargets[slot] = colour;
    engine::Ref<PaintingTuningHandler> self(this);
    m_tweens[slot] = engine::Tweens::To(
        [self, channel] { return self ? self->m_currentData[channel] : Color(); },
        [self, channel](Color value) {
          if (self) self->PutOnCar(channel, value, false);
        },
        colour, m_animationTime);
    m_tweens[slot].SetTarget(this);
    m_tweens[slot].OnComplete([self, slot] {
      if (self) self->m_tweens[slot].Reset();
    });
  } else {
    // Already there: a tween heading elsewhere stops where the colour is.
    m_tweens[slot].Kill();
    m_tweens[slot].Reset();
  }
  RefreshApply();
  if (channel == m_state) MoveSlider(colour);
}

void PaintingTuningHandler::OnColorChanged(Color colour) {
  SetChannelColor(m_state, colour, true);
  RefreshApply();
}

void PaintingTuningHandler::MoveSlider(const Color& colour) {
  if (ColorSlider* slider = m_colorSlider.Get()) slider->Initialize(colour, false);
}

PaintingTuningData PaintingTuningHandler::PendingData() const {
  PaintingTuningData data = m_currentData;
  for (int channel = 0; channel < PaintingTuningData::kChannelCount; ++channel) {
    const auto slot = static_cast<std::size_t>(channel);
    // Halfway through a tween from red to blue the car shows a mix, but this reports blue, so the
    // price does not change with every step.
    if (m_tweens[slot].IsActive()) data.Set(channel, m_tweenTargets[slot]);
  }
  return data;
}

int PaintingTuningHandler::PriceOf(const PaintingTuningData& data) const {
  const long long p = paintPrice();
  long long price = 0;
  // Body paint and attenuation are charged as one job at double price. With a paint price of 100,
  // changing either or both costs 200, and changing all four channels costs 400.
  if (!data.ChannelEquals(m_lastData, 0) || !data.ChannelEquals(m_lastData, 1)) price += 2 * p;
  if (!data.ChannelEquals(m_lastData, 2)) price += p;
  if (!data.ChannelEquals(m_lastData, 3)) price += p;
  // The sum is kept in long long, where four times the largest 32-bit unsigned price fits, and is
  // capped to the int range before the cast.
  return static_cast<int>(std::min<long long>(price, 2147483647));
}

void PaintingTuningHandler::RefreshApply() {
  PaintingTuningView* view = m_view.Get();
  if (!view) return;
  const PaintingTuningData pending = PendingData();
  const bool changed = !(pending == m_lastData);
  view->SetApplyButtonState(changed);
  if (changed) view->SetPriceText(std::to_string(PriceOf(pending)));
}

void PaintingTuningHandler::HideApply() {
  if (PaintingTuningView* view = m_view.Get()) view->SetApplyButtonState(false);
}

// ---- channel selection ----

void PaintingTuningHandler::SetState(int channel) {
  if (channel == m_state) return;
  // A channel of 7 becomes 3. The state changes before Undo because Undo moves the slider to the
  // saved colour of m_state.
  m_state = engine::Mathf::Clamp(channel, 0, PaintingTuningData::kChannelCount - 1);
  Undo();
  MoveSlider(m_lastData[m_state]);
  if (PaintingTuningView* view = m_view.Get()) view->SetAlphaSliderSprite(m_state);
}

// Keeps unsaved colours, so edits to several channels can be applied together; hence the slider
// takes the current colour, not the saved one.
void PaintingTuningHandler::SetStateWithoutUndo(int channel) {
  if (channel == m_state) return;
  m_state = engine::Mathf::Clamp(channel, 0, PaintingTuningData::kChannelCount - 1);
  MoveSlider(m_currentData[m_state]);
  if (PaintingTuningView* view = m_view.Get()) view->SetAlphaSliderSprite(m_state);
}

void PaintingTuningHandler::SetColorSlider(ColorSlider* slider) {
  if (slider == m_colorSlider.Get()) return;
  ColorSlider* old = m_colorSlider.Get();
  // SubscribeSlider acts on m_colorSlider, so the old slider must be released before the pointer
  // changes. The new one takes over the old colour while still unsubscribed, so that step cannot
  // reach OnColorChanged.
  SubscribeSlider(false);
  if (old && slider) slider->Initialize(old->localColor(), false);
  m_colorSlider = slider;
  if (IsActiveAndEnabled()) SubscribeSlider(true);
}

void PaintingTuningHandler::SubscribeSlider(bool on) {
  ColorSlider* slider = m_colorSlider.Get();
  const auto handler = engine::Action<engine::Color>::Bind(this, &PaintingTuningHandler::OnColorChanged);
  // m_subscribed keeps the handler from being added twice. Without a slider the flag stays false,
  // so a slider set later can still be subscribed.
  if (on && !m_subscribed && slider) {
    slider->colorChanged += handler;
    m_subscribed = true;
  } else if (!on && m_subscribed) {
    if (slider) slider->colorChanged -= handler;
    m_subscribed = false;
  }
}

// ---- undo, data, apply ----

void PaintingTuningHandler::Undo() {
  for (int channel = 0; channel < PaintingTuningData::kChannelCount; ++channel) {
    const auto slot = static_cast<std::size_t>(channel);
    // A tween just begun may still show nearly the saved colour, so an active tween counts as a
    // change too and is sent back.
    if (!m_currentData.ChannelEquals(m_lastData, channel) || m_tweens[slot].IsActive()) {
      SetChannelColorWithAnimation(channel, m_lastData[channel]);
    }
  }
  MoveSlider(m_lastData[m_state]);
  HideApply();
}

void PaintingTuningHandler::UndoWithoutAnimation() {
  // Stopped first, otherwise a running tween would write over the restored colours.
  for (engine::Tween& tween : m_tweens) {
    tween.Kill();
    tween.Reset();
  }
  m_currentData = m_lastData;
  if (m_currentCar) PutAllOnCar();
  MoveSlider(m_currentData[m_state]);
  HideApply();
  undoPerformed.Invoke();
}

void PaintingTuningHandler::UpdateData(const driving::CarTuningSaveData& record) {
  // The record becomes the saved state as well, so later prices and undos are measured from it.
  // Nothing is stored through the loader.
  m_currentData = m_lastData = PaintingTuningData::FromRecord(record);
  HideApply();
  const Color selected = m_currentData[m_state];
  OnColorChanged(selected);
  MoveSlider(selected);
}

void PaintingTuningHandler::CompleteTweens() {
  for (engine::Tween& tween : m_tweens) {
    if (tween.IsActive()) tween.Complete();
    tween.Reset();
  }
}

bool PaintingTuningHandler::TryApply() {
  if (!m_currentCar) return false;
  // What is stored is what the price was shown for: the colours the tweens lead to.
  CompleteTweens();
  // Free painting is applied at once, without coins, analytics or quest events.
  if (paintPrice() == 0) {
    Apply();
    return true;
  }
  const int price = GetPrice();
  if (price <= 0) {
    HideApply();
    return false;
  }
  economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
  // Coins go before Apply: if they cannot be taken, m_lastData and the stored record stay as they
  // were, and the player can still undo.
  if (!coins || !coins->RemoveCurrency(economy::CurrencyType::Coins, price)) return false;
  Apply();
  auto& bus = quests::QuestsContext::EventBus();
  switch (m_state) {
    case 0:
      economy::PlayerAnalytics::LessMoney("paintCar", price);
      bus.Invoke(quests::RepaintCarEvent{});
      break;
    // Attenuation counts as car paint in analytics, but raises no repaint event.
    case 1:
      economy::PlayerAnalytics::LessMoney("paintCar", price);
      break;
    case 2:
      economy::PlayerAnalytics::LessMoney("paintWheels", price);
      bus.Invoke(quests::RepaintCarRimsEvent{});
      break;
    default:
      economy::PlayerAnalytics::LessMoney("paintInterior", price);
      bus.Invoke(quests::RepaintInteriorCarEvent{});
      break;
  }
  bus.Invoke(quests::CurrencyTypedEvent(economy::CurrencyType::Coins, price, quests::CurrencyEventType::TuningPurchased));
  return true;
}

void PaintingTuningHandler::Apply() {
  m_lastData = m_currentData;
  if (CarTuningLoader* loader = CarTuningLoader::Instance(); loader && m_currentCar) {
    driving::CarTuningSaveData record;
    // Loaded first so that the parts of the record other than the four colours are saved back
    // unchanged.
    loader->LoadTuning(m_currentCar->config(), record);
    record.SetPaintColor(m_currentData.paintColor);
    record.SetAttenuationColor(m_currentData.attenuationColor);
    record.SetWheelPaintColor(m_currentData.wheelPaintColor);
    record.SetInteriourColor(m_currentData.interiourColor);
    loader->SaveTuning(record);
  }
  HideApply();
  changesApplied.Invoke();
}

// ---- lifecycle ----

void PaintingTuningHandler::OnEnable() { SubscribeSlider(true); }

void PaintingTuningHandler::OnDisable() {
  SubscribeSlider(false);
  // Leaves the channels at their targets instead of halfway between two colours.
  CompleteTweens();
}

void PaintingTuningHandler::OnDestroy() {
  for (engine::Tween& tween : m_tweens) tween.Kill();
}

}  // namespace garage
