#pragma once
// RemoteRentOptions: whether renting is offered, the least and most days of a rent
// (y below 0: no upper bound) and the rent kinds switched off. Stored form:
// {"available":true,"dayBounds":{"x":1,"y":7},"m_disabledTypes":[2]} (kinds as their
// numbers); missing fields give renting off, bounds (0, 0), nothing switched off.

#include <vector>

#include <nlohmann/json.hpp>

#include "economy/rent/RentType.h"
#include "engine/math/Vector2Int.h"

namespace economy {

struct RemoteRentOptions {
  bool available = false;
  engine::Vector2Int dayBounds;
  std::vector<RentType> m_disabledTypes;

  // Renting on, 1 to 7 days, nothing switched off.
  static RemoteRentOptions Default();
  bool IsTypeDisabled(RentType type) const;

  bool operator==(const RemoteRentOptions&) const = default;
};

void to_json(nlohmann::json& j, const RemoteRentOptions& options);
// Fields of the wrong kind and bounds beyond 32 bits throw (RemoteJson); a disabled
// kind that is no RentType is logged and left out.
void from_json(const nlohmann::json& j, RemoteRentOptions& options);

}  // namespace economy
