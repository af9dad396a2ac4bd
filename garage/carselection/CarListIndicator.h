#pragma once
// CarListIndicator: the row of dots under the garage, one per car of the catalogue's
// offered list: the shown car's dot is larger and in the `selected` colour, the others
// in `purchased` for a car the player owns or rents, else `deselected`. The index runs
// from 0 to the number of dots (that number itself highlights no dot).

#include <memory>
#include <vector>

#include "driving/cars/CarResource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace garage {

class CarListIndicator : public engine::Behaviour {
 public:
  // The dot every dot is made like (its sprite and size).
  engine::Ref<engine::Image> m_indicatorTemplate;
  engine::Ref<engine::Transform> contentRoot;
  engine::Color selected{1.0f, 0.76f, 0.05f, 1.0f};
  engine::Color deselected{0.35f, 0.37f, 0.42f, 1.0f};
  engine::Color purchased{0.9f, 0.92f, 0.95f, 1.0f};
  std::vector<std::shared_ptr<driving::CarResource>> carResources;

  const std::vector<engine::Ref<engine::Image>>& Indicators() const { return _indicators; }
  int CurrentIndex() const { return _currentIndex; }

  // Makes `count` dots for the catalogue's offered cars.
  void Init(int count);
  void SetIndex(int index);
  void Next() { SetIndex(_currentIndex + 1); }
  void Previous() { SetIndex(_currentIndex - 1); }
  void UpdateView();

 private:
  int _currentIndex = 0;
  std::vector<engine::Ref<engine::Image>> _indicators;
};

}  // namespace garage
