#pragma once
// CarSpecsPanel: lays out the car-spec editor (CarSpecsView): its toggle button in
// the given row of debug controls, and its body on the canvas: the car's name, the
// refresh button, the traffic toggle, one field per spec with its default beside it
// and one row per gear (six rows).

namespace engine {
class RectTransform;
}

namespace devtools {

class CarSpecsView;

class CarSpecsPanel {
 public:
  CarSpecsPanel() = delete;

  static constexpr int kGearRows = 6;

  static CarSpecsView* Build(engine::RectTransform* buttonParent, engine::RectTransform* canvas);
};

}  // namespace devtools
