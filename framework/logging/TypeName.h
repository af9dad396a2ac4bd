#pragma once
// Short type names for log lines: the class name without its namespaces
// ("framework::NextFrameCall" -> "NextFrameCall", "std::runtime_error" -> "runtime_error").

#include <string>
#include <typeinfo>

namespace framework {

std::string ShortTypeName(const std::type_info& type);
// The demangled name with its namespaces ("framework::NextFrameCall").
std::string FullTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace framework
