#pragma once
// LoadingProgressRect: a bar on its own rectangle that grows from the left with the
// framework loader's load progress while enabled.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace content::wyn {

class LoadingProgressRect : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLoadProgressChange(float progress);

  engine::Ref<engine::RectTransform> rect;
};

}  // namespace content::wyn
