#pragma once
// RiderAnimationController: the driver figure. While animated its hands hold the
// two grips of the steering wheel through the animator's IK pass; on a crash it
// turns into a ragdoll and is thrown out of the car. Seen from its own eyes (the
// inside view) its head is not drawn; thrown, it always is.
//
// Test keys on a desktop: Z turns the ragdoll off, X turns it on and throws the
// figure along the player car's forward direction.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace driving {

class RagdollController;

class RiderAnimationController : public engine::Behaviour, public engine::IAnimatorIKHandler {
 public:
  engine::Ref<engine::Transform> m_rightHandIKPoint, m_leftHandIKPoint;
  engine::Ref<driving::RagdollController> m_ragdollController;
  // The figure's body mesh.
  engine::Ref<engine::Renderer> m_skinnedMeshRenderer;
  engine::Ref<engine::Transform> _Bip001Pelvis;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Animator> m_animator;
  // The head's meshes (helmet and visor), which would fill the inside view.
  std::vector<engine::Ref<engine::Renderer>> m_headRenderers;
  float _pushForce = 5000.0f;
  // Euler angles (degrees) that tilt the direction of the throw.
  engine::Vector3 _flyDir{-25.0f, 0.0f, 0.0f};

  engine::Renderer* SkinnedMeshRenderer() const { return m_skinnedMeshRenderer.Get(); }
  driving::RagdollController* RagdollController() const { return m_ragdollController.Get(); }
  engine::Transform* Bip001Pelvis() const { return _Bip001Pelvis.Get(); }

  void SetEnableRagdoll(bool enable);
  // The view is inside the car, at the driver's eyes.
  void SetSeenFromInside(bool inside);
  // Throws the figure: its own body at 100 x the tilted direction, spinning about
  // its right axis, and every part pushed along it with `force` (N) and turned.
  void PushForward(float force, const engine::Vector3& baseDir);
  void SetIK(engine::Transform* leftIK, engine::Transform* rightIK);
  void Vehicle_Crushed(const engine::Vector3& impulse);
  void Vehicle_Reinitialized();

  void OnAnimatorIK(int layerIndex) override;
  void Awake() override;
  void Update() override;

 private:
  void ShowHead();

  bool m_seenFromInside = false;
  bool m_ragdoll = false;
};

}  // namespace driving
