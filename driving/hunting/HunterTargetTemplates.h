#pragma once
// The hunt target cars "HunterTargets/<template id>", one per hunt target asset
// under assets/CarHunters. Each is a traffic car (its driver, wheels, lights and
// colliders from the traffic templates, so it drives like one) wearing the body of the
// car it unlocks in that car's paint, with the CarHunterTarget on its root, a CarHunterTargetCollider on each collider,
// a bobbing gold arrow "Arrow" above its roof and the hit sound "hitSound".

#include <string>

namespace driving {

class HunterTargetTemplates {
 public:
  HunterTargetTemplates() = delete;

  // Registers a template for every hunt target asset (the traffic templates must be registered too).
  static void Register();
};

}  // namespace driving
