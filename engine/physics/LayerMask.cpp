#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {

// The project's layers. The first six are the engine's own; the rest are the
// game's: traffic cars, the player's body colliders, the ground a thrown driver
// lands on, the ghost layer of a player who respawned, the ghosts of other
// players, the overtake sensor, and the driver's ragdoll.
constexpr std::array<std::string_view, LayerMask::LayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",       "Water", "UI",            "",       "",
    "traffic", "player",        "Ground",         "Reset", "ResetOpponent", "Sensor", "Ragdoll", "",
    "",        "",              "",               "",      "",              "",       "",       "",
    "",        "",              "",               "",      "",              "",       "",       "",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < LayerCount; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= LayerCount) return {};
  return std::string(kNames[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
