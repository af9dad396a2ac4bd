#pragma once
// LoadingIndicator: a filled image on its own object that follows the framework
// loader's load progress while enabled (emptied when enabled).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace content::wyn {

class LoadingIndicator : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateIndicator(float progress);

  engine::Ref<engine::Image> indicator;
};

}  // namespace content::wyn
