#pragma once
// UIAnimationGroups: a retired holder of animation groups that scenes may still
// carry; it has no behaviour of its own (UIAnimationGroup plays a panel's groups).

#include "engine/core/Behaviour.h"

namespace garage {

class UIAnimationGroups : public engine::Behaviour {};

}  // namespace garage
