#pragma once
// String ids of cars, tables and skins, and their in-memory hash. The hash only
// speeds up look-ups within one run: it is never stored, and a hit is always
// confirmed against the id string, so two ids with one hash never swap records.

#include <functional>
#include <string>

namespace driving {

inline int StringToId(const std::string& id) {
  return static_cast<int>(std::hash<std::string>{}(id) & 0x7FFFFFFF);
}

}  // namespace driving
