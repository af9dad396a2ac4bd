#pragma once
// EngineSound: the car's engine-sound synthesizer, one on the outside of a player
// car and one in its cabin. The car feeds it every frame (Car::GearBox) and it plays
// a synthesized tone through the AudioSource on its object while it is enabled:
//   - a four-stroke firing note at rpm / 30 Hz (four cylinders) over a crank rumble
//     an octave below, brighter and louder while the gas pedal is pressed, softer
//     while a gear change is under way or the engine brakes;
//   - intake noise under load and a road and wind rush that grows with the speed's
//     share of the top speed;
//   - with crackling on, a short burst of exhaust pops after the gas is released.
//
// Changes reach the mixer thread through atomics and are smoothed there over a few
// milliseconds, so the tone never clicks. The noise comes from the synthesizer's own
// generator: the same inputs give the same samples.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace driving {

class EngineSound : public engine::Behaviour {
 public:
  EngineSound();
  ~EngineSound() override;

  // The rpm the tone plays (the car moves it towards its engine rpm each frame).
  float CurrentRpm() const { return currentRpm; }
  void SetCurrentRpm(float rpm);
  bool Shifting() const { return shifting; }
  void SetShifting(bool value);
  // Display speed, km/h.
  float Speed() const { return speed; }
  void SetSpeed(float kmh);
  // The car's top speed, km/h; the rush reaches full strength there.
  float TopSpeed() const { return topSpeed; }
  void SetTopSpeed(float kmh);
  // Brake input, -1 (full) .. 0.
  float Brake() const { return brake; }
  void SetBrake(float value);
  // Revving in place (brake and gas at standstill).
  bool Neutral() const { return neutral; }
  void SetNeutral(bool value);
  bool GasPedalPressing() const { return gasPedalPressing; }
  void SetGasPedalPressing(bool pressing);
  // The gas was let go: a burst of exhaust pops when crackling is on.
  void PlayGasReleased();
  bool Crackling() const { return crackling; }
  void SetCrackling(bool value);
  // 0..1, the synthesizer's own volume (the source's volume).
  float MasterVolume() const { return masterVolume; }
  void SetMasterVolume(float volume);
  // How fast a revving engine's rpm follows the gas pedal, share per second.
  float GasPedalSimSpeed() const { return gasPedalSimSpeed; }
  void SetGasPedalSimSpeed(float perSecond) { gasPedalSimSpeed = perSecond; }
  // Drops pending pops and jumps the smoothed tone to the current inputs.
  void ClearSounds();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice;
  // Pushes the inputs that shape the tone to the mixer thread.
  void PushTone();

  float currentRpm = 800.0f;
  bool shifting = false;
  float speed = 0.0f;
  float topSpeed = 200.0f;
  float brake = 0.0f;
  bool neutral = false;
  bool gasPedalPressing = false;
  bool crackling = false;
  float masterVolume = 1.0f;
  float gasPedalSimSpeed = 4.0f;

  engine::Ref<engine::AudioSource> source;
  std::shared_ptr<Voice> voice;
};

}  // namespace driving
