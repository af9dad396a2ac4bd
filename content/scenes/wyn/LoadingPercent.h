#pragma once
// LoadingPercent: a label on its own object that shows the framework loader's load
// progress as a percentage with one decimal while enabled (emptied when enabled).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace content::wyn {

class LoadingPercent : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // p as a percentage with one decimal ("45.3%").
  void UpdatePercent(float progress);

  engine::Ref<engine::Text> percent_field;
};

}  // namespace content::wyn
