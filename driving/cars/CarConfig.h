/*
 * Holds one car's tunable values with usable defaults, and gives the rest of the game read access
 * to them. The fields named in the JSON_RECORD lists are the asset's data, while the integer id is
 * worked out from the text id by Awake, so id() means nothing before that call. Validate reports
 * stats a ride can't work with, and CheckRecordLimits bounds the lists. After loading, the two
 * price setters change what the price getters and canBeRented answer.
 */
#pragma once
// CarConfig: a car's data asset: prices, base stats, default colours and paint presets.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "framework/data/JsonRecord.h"

namespace driving {

// One gear's engine speed range and the road speed range it covers. In the default gearbox
// neighbouring gears overlap by 5: the first ends at 56 and the second starts at 51.
struct CarGear {
  int rpmLow = 0;
  int rpmHigh = 0;
  int speedLow = 0;
  int speedHigh = 0;
};
JSON_RECORD(CarGear, rpmLow, rpmHigh, speedLow, speedHigh)

struct CarPaintColorPreset {
  // Zero alpha by default, so a fresh preset equals the one GetColorPreset hands out when it
  // fails.
  engine::Color main{0, 0, 0, 0};
  engine::Color attenuation{0, 0, 0, 0};
};
JSON_RECORD(CarPaintColorPreset, main, attenuation)

class CarConfig {
 public:
  // Both postfixes end up in key strings: the id "abc" gives "abc_TuningData" and, in the old
  // form, "abcTuningData". Changing either one yields keys that no longer match those built
  // before.
  static constexpr const char* c_tuningPostfix = "_TuningData";
  static constexpr const char* c_oldTuningPostfix = "TuningData";

  std::string m_id;
  int m_analyticsId = 0;
  unsigned m_price = 0;
  bool m_isRewarded = false;
  unsigned m_rentPrice = 0;
  unsigned m_tuningPrice = 5000;
  unsigned m_paintPrice = 500;
  bool freeRollAllowed = false;
  std::string _carHunterSO;  // content key of the car-hunting target that unlocks this car
  float m_basePower = 2;
  float m_baseBrakeForce = 100;
  float m_baseMaxSpeed = 232;
  float m_baseTurnSpeed = 3;
  float m_baseHandling = 1;
  float m_baseClearence = 0;
  float m_shiftDelay = 0.5f;
  std::vector<CarGear> m_gears{{800, 6800, 0, 56}, {4000, 6800, 51, 96}, {4500, 6600, 91, 138},
                               {4500, 6500, 133, 172}, {4800, 6400, 167, 211}};
  engine::Color m_defaultPaintColor{1, 1, 1, 1};
  engine::Color m_defaultAttenuationColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color m_defaultWheelPaintColor{0, 0, 0, 1};
  engine::Color m_defaultInteriourColor{0.5f, 0.5f, 0.5f, 1};
  std::string m_defaultSkinId;
  std::vector<CarPaintColorPreset> m_colorPresets;
  // Unlike m_colorPresets this list may be absent altogether; the lookup and the size limit treat
  // that the same as an empty list.
  std::optional<std::vector<engine::Color>> m_backportInteriourColors;
  // Derived from m_id, so it is left out of the JSON_RECORD list below. It stays 0 until Awake
  // runs with a non-empty id, and changing m_id later does not update it.
  int m_idHash = 0;

  // Computes the hash when the id is set; called when the asset is loaded.
  void Awake();
  // Empty when the asset can drive a ride; otherwise what is wrong (names the car and field).
  std::string Validate() const;

  int id() const { return m_idHash; }
  const std::string& stringId() const { return m_id; }
  int analyticsId() const { return m_analyticsId; }
  unsigned buyPrice() const { return m_price; }
  unsigned rentPrice() const { return m_rentPrice; }
  unsigned tuningPrice() const { return m_tuningPrice; }
  unsigned paintPrice() const { return m_paintPrice; }
  bool isRewarded() const { return m_isRewarded; }
  bool FreeRollAllowed() const { return freeRollAllowed; }
  // A rent price of 0 stands for "not for rent", so there is no separate flag to keep in step.
  bool canBeRented() const { return m_rentPrice != 0; }
  const std::string& CarHunterSO() const { return _carHunterSO; }
  float basePower() const { return m_basePower; }
  float baseBrakeForce() const { return m_baseBrakeForce; }
  float baseMaxSpeed() const { return m_baseMaxSpeed; }
  float baseTurnSpeed() const { return m_baseTurnSpeed; }
  float baseHandling() const { return m_baseHandling; }
  float baseClearence() const { return m_baseClearence; }
  float shiftDelay() const { return m_shiftDelay; }
  // Returned as int so that the signed index of GetGear, which may be negative, compares correctly
  // against it.
  int gearCount() const { return static_cast<int>(m_gears.size()); }
  const engine::Color& defaultPaintColor() const { return m_defaultPaintColor; }
  const engine::Color& defaultAttenuationColor() const { return m_defaultAttenuationColor; }
  const engine::Color& defaultWheelPaintColor() const { return m_defaultWheelPaintColor; }
  const engine::Color& defaultInteriourColor() const { return m_defaultInteriourColor; }
  const std::string& defaultSkinId() const { return m_defaultSkinId; }
  int colorPresetCount() const { return static_cast<int>(m_colorPresets.size()); }

  // False and an all-zero value when the index is out of range.
  bool GetGear(int index, CarGear& gear) const;
  bool GetColorPreset(int index, CarPaintColorPreset& preset) const;
  bool GetInteriourColor(int index, engine::Color& color) const;

  // Remote catalogue data overrides the prices at run time.
  void SetBuyPrice(unsigned price) { m_price = price; }
  // Also decides canBeRented: passing 0 withdraws the car from renting, and any other price offers
  // it.
  void SetRentPrice(unsigned price) { m_rentPrice = price; }

  std::string GetTuningPrefsKey() const { return GetTuningPrefsKey(m_id); }
  std::string GetOldTuningPrefsKey() const { return GetOldTuningPrefsKey(m_id); }
  static std::string GetTuningPrefsKey(const std::string& id) { return id + c_tuningPostfix; }
  static std::string GetOldTuningPrefsKey(const std::string& id) { return id + c_oldTuningPostfix; }
};
// A new field has to be added here as well as in the class to be part of the record.
JSON_RECORD(CarConfig, m_id, m_analyticsId, m_price, m_isRewarded, m_rentPrice, m_tuningPrice, m_paintPrice,
            freeRollAllowed, _carHunterSO, m_basePower, m_baseBrakeForce, m_baseMaxSpeed, m_baseTurnSpeed,
            m_baseHandling, m_baseClearence, m_shiftDelay, m_gears, m_defaultPaintColor, m_defaultAttenuationColor,
            m_defaultWheelPaintColor, m_defaultInteriourColor, m_defaultSkinId, m_colorPresets,
            m_backportInteriourColors)
// The gearbox is walked every physics step; colour lists fill the paint screens.
inline void CheckRecordLimits(const CarConfig& config) {
  // Bounds the gear list at 16; the default gearbox uses 5.
  engine::JsonReader::RequireAtMost(config.m_gears.size(), 16, "m_gears");
  engine::JsonReader::RequireAtMost(config.m_colorPresets.size(), 64, "m_colorPresets");
  // An absent list counts as 0 entries, so the optional is never dereferenced while empty.
  engine::JsonReader::RequireAtMost(config.m_backportInteriourColors ? config.m_backportInteriourColors->size() : 0, 64,
                                    "m_backportInteriourColors");
}

// A body colour's fresnel tint.
struct ColorExtensions {
  static engine::Color GetFreshnelColor(const engine::Color& body);
};

}  // namespace driving
