#pragma once
// SmartAspectRatio: fits an orthographic camera's size to the screen's shape once,
// when it wakes. The screen's ratio (long side over short side, rounded to
// hundredths) picks the first entry of `aspects` whose ratio is not above it; that
// entry's `type` is the share of the size correction toward the default aspect
// (0: none). The component then removes itself; on a screen of exactly the default
// shape it stays, doing nothing.

#include <vector>

#include "engine/core/Behaviour.h"

namespace framework {

class SmartAspectRatio : public engine::Behaviour {
 public:
  struct Aspect {
    int x;       // a screen ratio x:y with x > y
    int y;
    float type;  // the share of the size correction
  };

  int defaultAspectX = 16;
  int defaultAspectY = 9;
  std::vector<Aspect> aspects = DefaultAspects();

  static std::vector<Aspect> DefaultAspects();
  // size x defaultAspect / ((defaultAspect - aspect) x (1 - fraction / 2) + aspect).
  static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);
  // The entry for a screen of that pixel size, or null (none fits, or the screen has
  // the default shape: `isDefault`).
  const Aspect* SelectAspect(int width, int height, bool& isDefault, float& defaultAspect) const;

  void Awake() override;
};

}  // namespace framework
