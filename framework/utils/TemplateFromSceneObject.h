#pragma once
// TemplateFromSceneObject: marks an object of a scene as the source of a template for
// the authoring tools; it has no data and no behaviour.

#include "engine/core/Behaviour.h"

namespace framework {

class TemplateFromSceneObject : public engine::Behaviour {};

}  // namespace framework
