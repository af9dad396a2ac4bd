#pragma once
// CanvasGroupAlphaFolower: a canvas group that follows another one's alpha (or its
// inverse) each frame after the updates, and blocks pointer hits only when fully
// opaque.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace garage {

class CanvasGroupAlphaFolower : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> parent;
  engine::Ref<engine::CanvasGroup> child;
  bool inverse = false;

  void LateUpdate() override;
};

}  // namespace garage
