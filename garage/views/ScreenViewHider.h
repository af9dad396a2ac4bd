#pragma once
// ScreenViewHider: a view that gives way to others: when any listed view starts
// showing, _current hides; when one starts hiding, _current shows again unless
// another listed view is still shown.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace garage {

class ScreenView;

class ScreenViewHider : public engine::Behaviour {
 public:
  std::vector<engine::Ref<ScreenView>> _screenViewHiders;
  engine::Ref<ScreenView> _current;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnShowing();
  void OnHiding();
};

}  // namespace garage
