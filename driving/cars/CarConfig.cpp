/*
 * Derives the id hash of a loaded car, checks its base stats and answers indexed lookups so that a
 * bad index gives a zeroed value instead of a read past the list.
 */
#include "driving/cars/CarConfig.h"

#include "driving/cars/CarIds.h"
#include "engine/core/Debug.h"

namespace driving {

void CarConfig::Awake() {
  if (m_id.empty()) return;
  m_idHash = StringToId(m_id);
}

std::string CarConfig::Validate() const {
  // The drive model divides by the power and by the top speed.
  if (m_basePower <= 0) return engine::Str("car '", m_id, "': m_basePower must be above 0");
  if (m_baseMaxSpeed <= 0) return engine::Str("car '", m_id, "': m_baseMaxSpeed must be above 0");
  for (float stat : {m_baseBrakeForce, m_baseTurnSpeed, m_baseHandling, m_baseClearence, m_shiftDelay}) {
    if (stat < 0) return engine::Str("car '", m_id, "': base stats must not be negative");
  }
  return {};
}

bool CarConfig::GetGear(int index, CarGear& gear) const {
  if (index < 0 || index >= gearCount()) {
    gear = {};
    return false;
  }
  gear = m_gears[static_cast<std::size_t>(index)];
  return true;
}

bool CarConfig::GetColorPreset(int index, CarPaintColorPreset& preset) const {
  if (index < 0 || index >= colorPresetCount()) {
    preset = {};
    return false;
  }
  preset = m_colorPresets[static_cast<std::size_t>(index)];
  return true;
}

bool CarConfig::GetInteriourColor(int index, engine::Color& color) const {
  // An absent list fails like an index out of range; testing the optional first keeps size() from
  // being called on nothing.
  if (!m_backportInteriourColors || index < 0 || index >= static_cast<int>(m_backportInteriourColors->size())) {
    color = engine::Color(0, 0, 0, 0);
    return false;
  }
  color = (*m_backportInteriourColors)[static_cast<std::size_t>(index)];
  return true;
}

engine::Color ColorExtensions::GetFreshnelColor(const engine::Color& c) {
  // Red moves a quarter of the way to blue, green to red and blue to green, all from the original
  // channels: (1, 0, 0) gives (0.75, 0.25, 0). Alpha is 1 whatever came in.
  return engine::Color(c.r + (c.b - c.r) * 0.25f, c.g + (c.r - c.g) * 0.25f, c.b + (c.g - c.b) * 0.25f, 1.0f);
}

}  // namespace driving
