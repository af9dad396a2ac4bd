#pragma once
// PaintingTuningData: the four paint channels of a car, indexed by channel number:
// 0 body paint, 1 attenuation (the body's fresnel tint), 2 wheels, 3 interior. Any
// other index reads as all zeros and writes nothing. Two values are equal when every
// pair of colours is within one 8-bit step per component.

#include "engine/math/Color.h"
#include "framework/data/ColorUtils.h"

namespace driving {
struct CarTuningSaveData;
}

namespace garage {

struct PaintingTuningData {
  static constexpr int kChannelCount = 4;

  engine::Color paintColor{0, 0, 0, 0};
  engine::Color attenuationColor{0, 0, 0, 0};
  engine::Color wheelPaintColor{0, 0, 0, 0};
  engine::Color interiourColor{0, 0, 0, 0};

  PaintingTuningData() = default;
  PaintingTuningData(const engine::Color& paint, const engine::Color& attenuation, const engine::Color& wheels,
                     const engine::Color& interiour)
      : paintColor(paint), attenuationColor(attenuation), wheelPaintColor(wheels), interiourColor(interiour) {}
  // The record's colours, unpacked.
  static PaintingTuningData FromRecord(const driving::CarTuningSaveData& record);

  engine::Color operator[](int channel) const {
    switch (channel) {
      case 0: return paintColor;
      case 1: return attenuationColor;
      case 2: return wheelPaintColor;
      case 3: return interiourColor;
      default: return engine::Color(0, 0, 0, 0);
    }
  }
  void Set(int channel, const engine::Color& colour) {
    switch (channel) {
      case 0: paintColor = colour; break;
      case 1: attenuationColor = colour; break;
      case 2: wheelPaintColor = colour; break;
      case 3: interiourColor = colour; break;
      default: break;
    }
  }
  // Whether one channel is the same within an 8-bit step.
  bool ChannelEquals(const PaintingTuningData& other, int channel) const {
    return framework::ColorUtils::Approximately((*this)[channel], other[channel]);
  }
  friend bool operator==(const PaintingTuningData& a, const PaintingTuningData& b) {
    for (int channel = 0; channel < kChannelCount; ++channel) {
      if (!a.ChannelEquals(b, channel)) return false;
    }
    return true;
  }
};

}  // namespace garage
