#pragma once
// CarTuningSaveData: the per-car tuning record, stored as compact JSON under
// car id + "_TuningData", and RuntimeCarStats, the stats a ride uses.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "framework/data/ColorUtils.h"
#include "framework/data/JsonRecord.h"

namespace driving {

// One upgrade line of a car: the stage in use (0 = none) and the highest bought.
struct PurchasedTuning {
  std::uint8_t current = 0;
  std::uint8_t max = 0;
};
JSON_RECORD(PurchasedTuning, current, max)

struct CarTuningSaveData {
  std::string id;
  std::string skinId;
  PurchasedTuning engineTuning;
  PurchasedTuning brakesTuning;
  PurchasedTuning maxSpeedTuning;
  PurchasedTuning handlingTuning;  // also drives the body height
  std::int32_t m_paintColor = 0;
  std::int32_t m_attenuationColor = 0;
  std::int32_t m_wheelPaintColor = 0;
  std::int32_t m_interiourColor = 0;
  // The priced skins the player has bought for this car (added later: older records
  // have none and load with an empty list).
  std::vector<std::string> boughtSkins;

  CarTuningSaveData() = default;
  CarTuningSaveData(std::string id, std::string skinId, std::uint8_t engine, std::uint8_t brakes, std::uint8_t maxSpeed,
                    std::uint8_t handling, std::uint8_t engineMax, std::uint8_t brakesMax, std::uint8_t maxSpeedMax,
                    std::uint8_t handlingMax, const engine::Color& paint, const engine::Color& attenuation,
                    const engine::Color& wheelPaint, const engine::Color& interiour);

  engine::Color paintColor() const { return framework::ColorUtils::DecodeSDR_RGBA(m_paintColor); }
  void SetPaintColor(const engine::Color& c) { m_paintColor = framework::ColorUtils::EncodeSDR_RGBA(c); }
  engine::Color attenuationColor() const { return framework::ColorUtils::DecodeSDR_RGBA(m_attenuationColor); }
  void SetAttenuationColor(const engine::Color& c) { m_attenuationColor = framework::ColorUtils::EncodeSDR_RGBA(c); }
  engine::Color wheelPaintColor() const { return framework::ColorUtils::DecodeSDR_RGBA(m_wheelPaintColor); }
  void SetWheelPaintColor(const engine::Color& c) { m_wheelPaintColor = framework::ColorUtils::EncodeSDR_RGBA(c); }
  engine::Color interiourColor() const { return framework::ColorUtils::DecodeSDR_RGBA(m_interiourColor); }
  void SetInteriourColor(const engine::Color& c) { m_interiourColor = framework::ColorUtils::EncodeSDR_RGBA(c); }

  bool IsSkinBought(const std::string& skinId) const;
  // Adds the skin to the bought list once; nothing for an empty id.
  void AddBoughtSkin(const std::string& skinId);
};
JSON_RECORD(CarTuningSaveData, id, skinId, engineTuning, brakesTuning, maxSpeedTuning, handlingTuning, m_paintColor,
            m_attenuationColor, m_wheelPaintColor, m_interiourColor, boughtSkins)
// A car has at most a few hundred skins.
inline void CheckRecordLimits(const CarTuningSaveData& record) {
  engine::JsonReader::RequireAtMost(record.boughtSkins.size(), 256, "boughtSkins");
}

struct RuntimeCarStats {
  float enginePower = 0;
  float brakeForce = 0;
  float turnSpeed = 0;
  float maxSpeed = 0;
  float clearence = 0;
  float handling = 0;  // always 0; nothing reads it
};
JSON_RECORD(RuntimeCarStats, enginePower, brakeForce, turnSpeed, maxSpeed, clearence, handling)

}  // namespace driving
