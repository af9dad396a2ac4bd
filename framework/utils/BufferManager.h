#pragma once
// BufferManager: a process-wide table of values by key, for handing a value from one
// place to another without a shared owner. Main thread only.

#include <any>
#include <memory>
#include <string>
#include <unordered_map>

namespace framework {

class BufferManager {
 public:
  // Stores the value under the key, replacing an older one.
  template <typename T>
  static void SetVar(const std::string& key, T value) {
    if (!buffer()) buffer() = std::make_unique<Table>();
    (*buffer())[key] = std::move(value);
  }
  // The stored value when there is one of type T, else the default.
  template <typename T>
  static T GetVar(const std::string& key, T defaultValue = T{}) {
    if (!buffer()) return defaultValue;
    auto it = buffer()->find(key);
    if (it == buffer()->end()) return defaultValue;
    const T* value = std::any_cast<T>(&it->second);
    return value ? *value : defaultValue;
  }
  // Removes the entry; the table goes when it is empty.
  static void RemoveVar(const std::string& key) {
    if (!buffer()) return;
    buffer()->erase(key);
    if (buffer()->empty()) buffer().reset();
  }

 private:
  using Table = std::unordered_map<std::string, std::any>;
  static std::unique_ptr<Table>& buffer() {
    static std::unique_ptr<Table> table = std::make_unique<Table>();
    return table;
  }
};

}  // namespace framework
