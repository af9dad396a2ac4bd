#pragma once
// ImageFillAnimation: moves an image's fill amount (0..1) over the time the caller
// gives. A request for the fill the image already has does nothing.

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "garage/ui/widgets/ValueAnimation.h"

namespace engine {
class Image;
}

namespace garage {

class ImageFillAnimation : public ValueAnimation {
 public:
  engine::Ref<engine::Image> m_image;

  engine::Image* image() const { return m_image.Get(); }

  void SetFillAmount(float value, float time, engine::Ease ease);
};

}  // namespace garage
