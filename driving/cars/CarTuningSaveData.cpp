#include "driving/cars/CarTuningSaveData.h"

namespace driving {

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
  SetPaintColor(paint);
  SetAttenuationColor(attenuation);
  SetWheelPaintColor(wheelPaint);
  SetInteriourColor(interiour);
}

}  // namespace driving
