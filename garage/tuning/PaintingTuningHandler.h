#pragma once
// PaintingTuningHandler: the garage's paint screen. It recolours four channels of the
// shown car (0 body paint, 1 attenuation: the body's fresnel tint, 2 wheels, 3
// interior) on the car's own materials, live, from the colour slider (which edits the
// selected channel), from tweens (colour presets, a skin's own colours, undo) or at
// once. Applying stores the four colours in the car's tuning record for coins:
// body paint or attenuation changed 2 x P, wheels P, interior P, with P the car's paint
// price; a car whose paint price is 0 paints for free.
//
// The price on screen is always what TryApply charges: it is recomputed on every
// change, counting a running tween as already at its target, and TryApply lands the
// running tweens on their targets before it prices and stores the colours.

#include <array>

#include "driving/cars/CarTuningSaveData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "garage/tuning/PaintingTuningData.h"

namespace garage {

class ColorSlider;
class PaintingTuningView;
class PreviewCar;

class PaintingTuningHandler : public engine::Behaviour {
 public:
  static constexpr const char* c_freshnelColorProperty = "_FreshnelColor";
  static constexpr const char* c_glossinessProperty = "_Glossiness";

  engine::Event<> initialized;
  engine::Event<> changesApplied;
  engine::Event<> undoPerformed;
  engine::Ref<ColorSlider> m_colorSlider;
  engine::Ref<PaintingTuningView> m_view;
  float m_animationTime = 0.35f;

  // Starts painting the car (the car painted before loses its unapplied colours).
  // Nothing for no car.
  void Initialize(PreviewCar* car);
  PreviewCar* CurrentCar() const { return m_currentCar.Get(); }

  // Selects a channel (the float forms, for slider and tab bindings, truncate); the
  // unapplied colours tween back first.
  void SetState(int channel);
  void SetState(float channel) { SetState(static_cast<int>(channel)); }
  void SetStateWithoutUndo(int channel);
  void SetStateWithoutUndo(float channel) { SetStateWithoutUndo(static_cast<int>(channel)); }
  int State() const { return m_state; }

  void SetColorSlider(ColorSlider* slider);

  // One channel at once (the selected one also moves the slider, without events).
  void SetPaintColor(const engine::Color& colour) { SetChannelColor(0, colour); }
  void SetAttenuationColor(const engine::Color& colour) { SetChannelColor(1, colour); }
  void SetWheelPaintColor(const engine::Color& colour) { SetChannelColor(2, colour); }
  void SetInteriourColor(const engine::Color& colour) { SetChannelColor(3, colour); }
  // One channel tweened to a colour.
  void SetPaintColorWithAnimation(const engine::Color& colour) { SetChannelColorWithAnimation(0, colour); }
  void SetAttenuationColorWithAnimation(const engine::Color& colour) { SetChannelColorWithAnimation(1, colour); }
  void SetWheelPaintColorWithAnimation(const engine::Color& colour) { SetChannelColorWithAnimation(2, colour); }
  void SetInteriourColorWithAnimation(const engine::Color& colour) { SetChannelColorWithAnimation(3, colour); }
  // What the tweens drive: the material and the current colour alone.
  void SetPaintColorWithoutNotify(const engine::Color& colour) { PutOnCar(0, colour, false); }
  void SetAttenuationColorWithoutNotify(const engine::Color& colour) { PutOnCar(1, colour, false); }
  void SetWheelPaintColorWithoutNotify(const engine::Color& colour) { PutOnCar(2, colour, false); }
  void SetInteriourPaintColorWithoutNotify(const engine::Color& colour) { PutOnCar(3, colour, false); }
  engine::Color GetPaintColor() const { return m_currentData.paintColor; }
  engine::Color GetAttenuationColor() const { return m_currentData.attenuationColor; }
  engine::Color GetWheelPaintColor() const { return m_currentData.wheelPaintColor; }
  engine::Color GetInteriourColor() const { return m_currentData.interiourColor; }

  const engine::Color& paintColor() const { return m_currentData.paintColor; }
  const engine::Color& attenuationColor() const { return m_currentData.attenuationColor; }
  const engine::Color& wheelPaintColor() const { return m_currentData.wheelPaintColor; }
  const engine::Color& interiourColor() const { return m_currentData.interiourColor; }
  const PaintingTuningData& CurrentData() const { return m_currentData; }
  const PaintingTuningData& LastData() const { return m_lastData; }
  unsigned paintPrice() const;
  bool isDirty() const { return !(m_currentData == m_lastData); }

  // A record's colours become both the shown and the applied ones.
  void UpdateData(const driving::CarTuningSaveData& record);
  // Back to the applied colours, tweened or at once.
  void Undo();
  void UndoWithoutAnimation();

  // Pays for and stores the colours; false (nothing changed) without a car, without a
  // change or when the coins are short.
  bool TryApply();
  void TryApplyVoid() { TryApply(); }
  // Coins the colours cost, a running tween counted at its target.
  int GetPrice() const { return PriceOf(PendingData()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetChannelColor(int channel, const engine::Color& colour, bool gloss = false);
  void SetChannelColorWithAnimation(int channel, const engine::Color& colour);
  // The colour on the channel's material and in the current colours.
  void PutOnCar(int channel, const engine::Color& colour, bool gloss);
  void PutAllOnCar();
  void OnColorChanged(engine::Color colour);
  void MoveSlider(const engine::Color& colour);
  // Shows or hides the apply buttons and the price by the colours the tweens lead to.
  void RefreshApply();
  void HideApply();
  void Apply();
  void SubscribeSlider(bool on);
  void CompleteTweens();
  PaintingTuningData PendingData() const;
  int PriceOf(const PaintingTuningData& data) const;

  PaintingTuningData m_currentData;
  PaintingTuningData m_lastData;
  engine::Ref<PreviewCar> m_currentCar;
  int m_state = 0;
  // m_bodyPaintTween, m_attenuationTween, m_wheelPaintTween, m_interiourColorTween
  std::array<engine::Tween, PaintingTuningData::kChannelCount> m_tweens;
  std::array<engine::Color, PaintingTuningData::kChannelCount> m_tweenTargets{};
  bool m_subscribed = false;
};

}  // namespace garage
