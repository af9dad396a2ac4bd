/*
 * Turns a type's mangled name into readable text, in full or cut down to the class name.
 */
#include "framework/logging/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace framework {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
  std::string name = FullTypeName(type);
  // Cut at the last "::" outside template arguments.
  int depth = 0;
  // Start of the kept part. For "a::B<c::D>" it moves to 3 at the first "::"; the second lies at
  // depth 1 and is ignored, leaving "B<c::D>".
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace framework
