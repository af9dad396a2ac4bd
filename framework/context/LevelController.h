#pragma once
// LevelController: a marker component of the map scenes; it has no data and no
// behaviour.

#include "engine/core/Behaviour.h"

namespace framework {

class LevelController : public engine::Behaviour {};

}  // namespace framework
