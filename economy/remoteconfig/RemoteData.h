#pragma once
// RemoteCarData and RemoteMapData: what remote configuration says about one shipped
// car (by car id) or map (by scene name): whether it is offered, its prices and its
// place in the lists (below 0 to the front, above 0 to the end, 0 where it ships).
// Stored form: {"id":"...","available":true,"buyPrice":25000,"rentPrice":900,"order":-1}.

#include <string>

#include <nlohmann/json.hpp>

namespace economy {

struct RemoteItemData {
  std::string id;
  bool available = false;
  int buyPrice = 0;
  int rentPrice = 0;
  int order = 0;

  bool operator==(const RemoteItemData&) const = default;
};

struct RemoteCarData : RemoteItemData {};
struct RemoteMapData : RemoteItemData {};

void to_json(nlohmann::json& j, const RemoteItemData& data);
// Missing fields keep their defaults; a field of the wrong kind or a number beyond 32
// bits throws (RemoteJson).
void from_json(const nlohmann::json& j, RemoteItemData& data);

}  // namespace economy
