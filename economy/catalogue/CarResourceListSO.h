#pragma once
// CarResourceListSO: a data asset naming cars in the order they are offered, e.g.
// assets/CarLists/Default.json = {"m_carIds":["rookie","street"]}. Loading it loads
// each car's asset ("Cars/" + id); a car that cannot be loaded is logged and left out.

#include <memory>
#include <string>
#include <vector>

#include "driving/cars/CarResource.h"
#include "framework/data/JsonRecord.h"

namespace economy {

class CarResourceListSO {
 public:
  using CarList = std::vector<std::shared_ptr<driving::CarResource>>;

  std::vector<std::string> m_carIds;
  CarList m_carResources;

  // Null (logged) when the asset is missing or unreadable.
  static std::shared_ptr<CarResourceListSO> Load(const std::string& assetPath);

  const CarList& carResources() const { return m_carResources; }
};
JSON_RECORD(CarResourceListSO, m_carIds)

}  // namespace economy
