/*
 * Keeps one program-wide list of enabled lights: OnEnable appends a light, OnDisable erases it,
 * and AllEnabled hands out that same live list.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Registry() {
  static std::vector<Light*> list;
  return list;
}

}  // namespace

void Light::SetSpotAngle(float degrees) { spotAngle_ = std::clamp(degrees, 1.0f, 179.0f); }
void Light::OnEnable() { Registry().push_back(this); }
void Light::OnDisable() { std::erase(Registry(), this); }
const std::vector<Light*>& Light::AllEnabled() { return Registry(); }

}  // namespace engine
