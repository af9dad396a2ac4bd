#pragma once
// RentHandler: the controller of one rent panel (in car selection and in map
// selection): the offer for the car or map on screen, the day picker within bounds,
// the payment, the expiry record and the time left.

#include <string>

#include "engine/core/Behaviour.h"

namespace economy {

class RentHandler : public engine::Behaviour {
 public:
  static constexpr const char* c_rentPostfix = "_RentExpireDate";

  // The expiry key of a car id or a map's scene name.
  static std::string GetExpireDateKey(const std::string& id) { return id + c_rentPostfix; }
};

}  // namespace economy
