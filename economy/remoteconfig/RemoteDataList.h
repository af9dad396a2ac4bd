#pragma once
// RemoteDataList<T>: the remote car or map list, stored as {"m_items":[...]}. A text
// without "m_items" gives an invalid list (no array). RemoteCarDataList and
// RemoteMapDataList sort by `order`; a list made from an array is sorted ascending and
// marked sorted, a list read from text starts unsorted.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/remoteconfig/RemoteData.h"
#include "economy/remoteconfig/RemoteJson.h"

namespace economy {

template <typename T>
class RemoteDataList {
 public:
  std::optional<std::vector<T>> m_items;

  int Count() const { return m_items ? static_cast<int>(m_items->size()) : 0; }
  bool IsValid() const { return m_items.has_value(); }
  // A copy of item i; an index outside the list throws std::out_of_range.
  T operator[](int index) const { return m_items.value().at(static_cast<std::size_t>(index)); }
  // The first item whose id is exactly the given one; false and an all-zero item when none is.
  bool GetItem(const std::string& id, T& item) const {
    if (m_items) {
      for (const T& candidate : *m_items) {
        if (candidate.id == id) {
          item = candidate;
          return true;
        }
      }
    }
    item = T{};
    return false;
  }

  auto begin() const { return m_items ? m_items->begin() : Empty().begin(); }
  auto end() const { return m_items ? m_items->end() : Empty().end(); }

 protected:
  RemoteDataList() = default;
  explicit RemoteDataList(std::vector<T> items) : m_items(std::move(items)) {}

  // By `order`, ascending (descending when reversed); equal orders keep their places.
  void SortItems(bool reverseOrder) {
    if (!m_items) return;
    std::stable_sort(m_items->begin(), m_items->end(), [reverseOrder](const T& a, const T& b) {
      return reverseOrder ? b.order < a.order : a.order < b.order;
    });
  }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> none;
    return none;
  }
};

class RemoteCarDataList : public RemoteDataList<RemoteCarData> {
 public:
  bool m_sorted = false;

  RemoteCarDataList() = default;
  explicit RemoteCarDataList(std::vector<RemoteCarData> items) : RemoteDataList(std::move(items)) { Sort(false); }

  void Sort(bool reverseOrder) {
    SortItems(reverseOrder);
    m_sorted = true;
  }
};

class RemoteMapDataList : public RemoteDataList<RemoteMapData> {
 public:
  bool m_sorted = false;

  RemoteMapDataList() = default;
  explicit RemoteMapDataList(std::vector<RemoteMapData> items) : RemoteDataList(std::move(items)) {
    Sort(false);
    m_sorted = true;
  }

  void Sort(bool reverseOrder) { SortItems(reverseOrder); }
};

template <typename T>
void to_json(nlohmann::json& j, const RemoteDataList<T>& list) {
  j = nlohmann::json::object();
  if (list.m_items) j["m_items"] = *list.m_items;
}

// "m_items" must be an array of records when present (throws otherwise).
template <typename T>
void from_json(const nlohmann::json& j, RemoteDataList<T>& list) {
  if (!j.is_object()) throw std::invalid_argument("a remote list is not a JSON object");
  auto it = j.find("m_items");
  if (it == j.end() || it->is_null()) {
    list.m_items.reset();
    return;
  }
  if (!it->is_array()) throw std::invalid_argument("m_items is not an array");
  std::vector<T> items;
  items.reserve(it->size());
  for (const auto& entry : *it) items.push_back(entry.template get<T>());
  list.m_items = std::move(items);
}

}  // namespace economy
