#pragma once
// Layers: every game object sits on one of 32 layers (GameObject::Layer). Physics
// uses them for its collision matrix and the layer masks of its queries; cameras
// use them for culling. The names are the project's, fixed in LayerMask.cpp.
//
// A layer mask is a 32-bit set with bit n standing for layer n.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int LayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  // The layer of that name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The layer's name; empty for an unnamed layer or a number outside 0..31.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
