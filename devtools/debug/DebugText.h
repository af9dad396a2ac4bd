#pragma once
// Small helpers of the debug controls: booleans written "True"/"False" as the labels
// show them, and the ride's car of the current scene.

#include <string>

namespace driving {
class Car;
}

namespace devtools {

inline std::string BoolText(bool value) { return value ? "True" : "False"; }

// The scene's player car (the current one, else the first active one); null when none.
driving::Car* SceneCar();

}  // namespace devtools
