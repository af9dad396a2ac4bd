/*
 * Converts a car or map record to and from its stored JSON form, field by field.
 */
#include "economy/remoteconfig/RemoteData.h"

#include "economy/remoteconfig/RemoteJson.h"

namespace economy {

void to_json(nlohmann::json& j, const RemoteItemData& data) {
  j = nlohmann::json{{"id", data.id},
                     {"available", data.available},
                     {"buyPrice", data.buyPrice},
                     {"rentPrice", data.rentPrice},
                     {"order", data.order}};
}

void from_json(const nlohmann::json& j, RemoteItemData& data) {
  // Filled apart and moved over at the end, so a field that throws leaves data untouched.
  // {"id":"a","order":-1} gives order -1, both prices 0 and available false.
  RemoteItemData read;
  read.id = RemoteJson::String(j, "id", read.id);
  read.available = RemoteJson::Bool(j, "available", read.available);
  read.buyPrice = RemoteJson::Int32(j, "buyPrice", read.buyPrice);
  read.rentPrice = RemoteJson::Int32(j, "rentPrice", read.rentPrice);
  read.order = RemoteJson::Int32(j, "order", read.order);
  data = std::move(read);
}

}  // namespace economy
