#pragma once
// CanvasGroup: opacity and interaction for a whole subtree. Alpha multiplies down
// the tree; interactable and blocks-raycasts hold only when every group above
// allows them. A group that ignores its parent groups starts the chain afresh.
// A disabled group has no effect. A group at alpha 0 still blocks pointer hits
// unless blocks-raycasts is off.

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // Whether the groups on `go` and above it let its controls be used.
  static bool AllowsInteraction(const GameObject* go);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
