#pragma once
// CarSelectionView: the garage screen's car holder and the car instances made on it.
// The carousel's buttons and texts come with the garage; what the menu reads of it
// now is the car instance shown on the holder (none until the garage shows cars).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "garage/carselection/PreviewCar.h"

namespace garage {

class CarSelectionView : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_carHolder;
  std::vector<engine::Ref<PreviewCar>> m_instantiatedCars;
  int m_activeIndex = -1;

  engine::Transform* CarHolder() const { return m_carHolder.Get(); }
  // The instance at the active index, or null.
  PreviewCar* shownInstance() const {
    if (m_activeIndex < 0 || m_activeIndex >= static_cast<int>(m_instantiatedCars.size())) return nullptr;
    return m_instantiatedCars[static_cast<std::size_t>(m_activeIndex)].Get();
  }
};

}  // namespace garage
