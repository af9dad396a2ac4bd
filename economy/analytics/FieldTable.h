#pragma once
// FieldTable: the named fields of an analytics event (or of a remote JSON object), in
// the order they were set; each name appears once. Values are texts, 32- or 64-bit
// integers, 32- or 64-bit floats, or absent.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace economy {

using FieldValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double>;

class FieldTable {
 public:
  using Field = std::pair<std::string, FieldValue>;

  FieldTable() = default;
  FieldTable(std::initializer_list<Field> fields) {
    for (const auto& [name, value] : fields) Set(name, value);
  }

  // Sets the field, replacing the value of one already named so.
  void Set(const std::string& name, FieldValue value) {
    for (auto& field : fields_) {
      if (field.first == name) {
        field.second = std::move(value);
        return;
      }
    }
    fields_.emplace_back(name, std::move(value));
  }
  // The value of the named field, or null.
  const FieldValue* Find(std::string_view name) const {
    for (const auto& field : fields_) {
      if (field.first == name) return &field.second;
    }
    return nullptr;
  }

  bool Empty() const { return fields_.empty(); }
  std::size_t Count() const { return fields_.size(); }
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

  // The value as debug text (absent values read as "null").
  static std::string ToText(const FieldValue& value);

  friend bool operator==(const FieldTable&, const FieldTable&) = default;

 private:
  std::vector<Field> fields_;
};

}  // namespace economy
