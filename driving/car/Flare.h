#pragma once
// Flare: the glow of a lamp on a car (head and brake lights), drawn by the emissive
// renderer on its object. Its brightness scales the renderer's "_Brightness" for
// this object alone.

#include "engine/core/Behaviour.h"

namespace driving {

class Flare : public engine::Behaviour {
 public:
  float Brightness() const { return brightness; }
  void SetBrightness(float value);

  void Awake() override;

 private:
  void Apply();

  float brightness = 0.0f;
};

}  // namespace driving
