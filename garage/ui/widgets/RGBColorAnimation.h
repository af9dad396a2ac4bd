#pragma once
// RGBColorAnimation: cycles an image through a list of colours (red, yellow, green,
// cyan, blue, magenta by default), m_animationTime seconds per step, until disabled.
// It starts by itself when m_startOnAwake; an empty list does nothing.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace garage {

class RGBColorAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> m_image;
  float m_animationTime = 3.0f;
  engine::Ease m_ease = engine::Ease::InOutSine;
  bool m_startOnAwake = false;
  std::vector<engine::Color> m_colors{{1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.9215686f, 0.0156863f, 1.0f},
                                      {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f},
                                      {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 1.0f}};

  void StartCycle();
  int ColorIndex() const { return m_colorIndex; }

  void Start() override;
  void OnDisable() override;

 private:
  void NextStep();

  engine::Tween m_animationTween;
  int m_colorIndex = 0;
};

}  // namespace garage
