/*
 * Builds a car's tuning record and keeps its list of bought skins free of empty ids and
 * duplicates.
 */
#include "driving/cars/CarTuningSaveData.h"

#include <algorithm>

namespace driving {

// The four stages in use come first, then the four highest bought, in the same order. All eight
// share one type, so the compiler will not catch swapped arguments.
CarTuningSaveData::CarTuningSaveData(std::string id, std::string skinId, std::uint8_t engine, std::uint8_t brakes,
                                     std::uint8_t maxSpeed, std::uint8_t handling, std::uint8_t engineMax,
                                     std::uint8_t brakesMax, std::uint8_t maxSpeedMax, std::uint8_t handlingMax,
                                     const engine::Color& paint, const engine::Color& attenuation,
                                     const engine::Color& wheelPaint, const engine::Color& interiour)
    : id(std::move(id)),
      skinId(std::move(skinId)),
      engineTuning{engine, engineMax},
      brakesTuning{brakes, brakesMax},
      maxSpeedTuning{maxSpeed, maxSpeedMax},
      handlingTuning{handling, handlingMax} {
  // Colours go through the setters because the fields hold encoded integers, not engine::Color
  // values.
  SetPaintColor(paint);
  SetAttenuationColor(attenuation);
  SetWheelPaintColor(wheelPaint);
  SetInteriourColor(interiour);
}

bool CarTuningSaveData::IsSkinBought(const std::string& skinId) const {
  return !skinId.empty() && std::find(boughtSkins.begin(), boughtSkins.end(), skinId) != boughtSkins.end();
}

void CarTuningSaveData::AddBoughtSkin(const std::string& skinId) {
  // Repeated calls are harmless: a skin already listed leaves the list unchanged.
  if (skinId.empty() || IsSkinBought(skinId)) return;
  boughtSkins.push_back(skinId);
}

}  // namespace driving
