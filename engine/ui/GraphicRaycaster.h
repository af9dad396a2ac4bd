#pragma once
// GraphicRaycaster: lets pointer hits reach the graphics of the canvas on its object.

#include "engine/core/Behaviour.h"

namespace engine {

class GraphicRaycaster : public Behaviour {};

}  // namespace engine
