#pragma once
// TypeReference<T>: a component that answers itself as a T (an engine object type it
// derives from), or null when it is none.

#include "engine/core/Behaviour.h"

namespace framework {

template <typename T>
class TypeReference : public engine::Behaviour {
 public:
  T* Reference() { return dynamic_cast<T*>(this); }
};

}  // namespace framework
