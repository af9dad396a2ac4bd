#pragma once
// AvailableCar: the results panel's short list of cars the player could buy now with
// the coins they have: not owned, not rented, not unlocked by videos, and priced
// below the balance, in the catalogue's order. Its slots are made when it wakes from
// the template nodeTemplate under contentHolder; each show fills them anew and hides
// the ones it did not fill, and the background shows only with at least one car.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace driving {

class AvailableCarNode;

class AvailableCar : public engine::Behaviour {
 public:
  int maxCount = 3;
  engine::Ref<engine::Transform> contentHolder;
  engine::Ref<engine::GameObject> backgroundHolder;
  // The slot's template (a resource path); its root carries an AvailableCarNode.
  std::string nodeTemplate;
  std::vector<engine::Ref<AvailableCarNode>> _availableCarNodes;

  void Show();

  void Awake() override;
};

}  // namespace driving
