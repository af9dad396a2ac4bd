/*
 * Builds a seated driver out of primitive shapes and fits it to a car. Seat finds the car's eye
 * and wheel, places the seat and grip anchors, works out how long the arms must be and has a
 * Builder make the figure, then hands the results to a CarDriverController on the car root. The
 * Builder's constructor makes the root with its animator and ragdoll lists; Build adds the bones
 * from the pelvis outwards, and its helpers fill those lists on the way. ConfigureLayers
 * separately sets which collision layers the ragdoll can touch.
 */
#include "driving/driver/DriverFigure.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "driving/driver/CarDriverController.h"
#include "driving/driver/RagdollController.h"
#include "driving/driver/RiderAnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

std::shared_ptr<engine::Material> Lit(const Color& color, float gloss) {
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetMainColor(color);
  material->SetFloat("_Glossiness", gloss);
  return material;
}

struct Materials {
  std::shared_ptr<engine::Material> suit = Lit({0.1f, 0.2f, 0.5f, 1.0f}, 0.2f);
  std::shared_ptr<engine::Material> stripe = Lit({0.95f, 0.7f, 0.1f, 1.0f}, 0.3f);
  std::shared_ptr<engine::Material> gloves = Lit({0.06f, 0.06f, 0.07f, 1.0f}, 0.1f);
  std::shared_ptr<engine::Material> helmet = Lit({0.92f, 0.92f, 0.95f, 1.0f}, 0.8f);
  std::shared_ptr<engine::Material> visor = Lit({0.05f, 0.06f, 0.1f, 1.0f}, 0.9f);
};

// Builds the figure: bones, body parts, joints and the ragdoll records.
class Builder {
 public:
  // The root comes first because the helpers lean on it: Bone registers with animator_, the solid
  // shapes and Part append to ragdoll_, and Part passes the root's transform to the body records.
  Builder(Transform* parent, const Vector3& seat, float armBone) : arm_(armBone) {
    root_ = GameObject::Create("Driver", parent);
    root_->SetLayer(Layer());
    root_->transform()->SetLocalPosition(seat);
    rootBody_ = root_->AddComponent<engine::Rigidbody>();
    rootBody_->SetMass(1.0f);
    ragdoll_ = root_->AddComponent<RagdollController>();
    ragdoll_->m_rootTransform = root_->transform();
    ragdoll_->_rigidbody = rootBody_;
    animator_ = root_->AddComponent<engine::Animator>();
  }

  // Works from the pelvis outwards: Part looks up the parent's Rigidbody, so a parent's Part call
  // must come before its child's, which also keeps m_rigidbodies in parents-first order. The
  // result is 11 bodies (pelvis, spine, head and four on either side), 11 colliders and 11 joints,
  // ten between parts and one from pelvis to root.
  RiderAnimationController* Build() {
    Transform* root = root_->transform();
    Transform* pelvis = Bone("Bip001 Pelvis", root, {0.0f, 0.0f, 0.0f}, HumanBodyBones::Hips);
    Box(pelvis, {0.0f, 0.04f, -0.02f}, {0.34f, 0.18f, 0.24f}, materials_.suit);
    // Without a parent body the pelvis gets no CharacterJoint here; its FixedJoint follows at the
    // end. The part masses add up to 64: 10 + 18 + 5, and 15.5 on either side.
    Part(pelvis, 10.0f, nullptr);
    Transform* spine = Bone("Bip001 Spine", pelvis, {0.0f, 0.1f, -0.03f}, HumanBodyBones::Spine);
    engine::MeshRenderer* chest = Box(spine, {0.0f, 0.24f, -0.03f}, {0.38f, 0.46f, 0.22f}, materials_.suit);
    // The chest box ends at z = -0.03 + 0.11 = 0.08 and the stripe fills 0.08 to 0.09, so it lies
    // on the surface instead of inside the chest.
    Box(spine, {0.0f, 0.24f, 0.085f}, {0.08f, 0.44f, 0.01f}, materials_.stripe, false);
    Part(spine, 18.0f, pelvis);
    Transform* head = Bone("Bip001 Head", spine, {0.0f, 0.5f, -0.02f}, HumanBodyBones::Head);
    headRenderers_.emplace_back(Sphere(head, {0.0f, 0.12f, 0.0f}, 0.13f, materials_.helmet));
    headRenderers_.emplace_back(Box(head, {0.0f, 0.12f, 0.1f}, {0.2f, 0.07f, 0.08f}, materials_.visor, false));
    Part(head, 5.0f, spine);

    for (float side : {-1.0f, 1.0f}) {
      const bool left = side < 0.0f;
      const std::string s = left ? "L" : "R";
      Transform* upper = Bone(("Bip001 " + s + " UpperArm").c_str(), spine, {0.22f * side, 0.42f, 0.0f},
                              left ? HumanBodyBones::LeftUpperArm : HumanBodyBones::RightUpperArm);
      // The factors make a direction of nearly unit length (0.3025 + 0.6889 = 0.9914), so arm_ is
      // in effect the bone's length: 0.4 puts the elbow 0.22 below and 0.332 ahead of the
      // shoulder.
      const Vector3 elbow = Vector3(0.0f, -0.55f, 0.83f) * arm_;
      Transform* fore = Bone(("Bip001 " + s + " Forearm").c_str(), upper, elbow,
                             left ? HumanBodyBones::LeftLowerArm : HumanBodyBones::RightLowerArm);
      Limb(upper, elbow, 0.055f, materials_.suit);
      Part(upper, 2.5f, spine);
      const Vector3 wrist = Vector3(0.0f, 0.1f, 0.995f) * arm_;
      Transform* hand = Bone(("Bip001 " + s + " Hand").c_str(), fore, wrist,
                             left ? HumanBodyBones::LeftHand : HumanBodyBones::RightHand);
      Limb(fore, wrist, 0.045f, materials_.suit);
      // The hand has no body or collider of its own and moves with the forearm, as the foot does
      // with the calf.
      Box(hand, {0.0f, 0.0f, 0.04f}, {0.07f, 0.05f, 0.11f}, materials_.gloves, false);
      Part(fore, 2.0f, upper);

      Transform* thigh = Bone(("Bip001 " + s + " Thigh").c_str(), pelvis, {0.1f * side, -0.02f, 0.04f},
                              left ? HumanBodyBones::LeftUpperLeg : HumanBodyBones::RightUpperLeg);
      const Vector3 knee(0.0f, 0.02f, 0.44f);
      Transform* calf = Bone(("Bip001 " + s + " Calf").c_str(), thigh, knee,
                             left ? HumanBodyBones::LeftLowerLeg : HumanBodyBones::RightLowerLeg);
      Limb(thigh, knee, 0.075f, materials_.suit);
      Part(thigh, 7.0f, pelvis);
      const Vector3 ankle(0.0f, -0.42f, 0.06f);
      Transform* foot = Bone(("Bip001 " + s + " Foot").c_str(), calf, ankle,
                             left ? HumanBodyBones::LeftFoot : HumanBodyBones::RightFoot);
      Limb(calf, ankle, 0.06f, materials_.suit);
      Box(foot, {0.0f, -0.02f, 0.08f}, {0.1f, 0.08f, 0.24f}, materials_.gloves, false);
      Part(calf, 4.0f, thigh);
    }
    // The pelvis is held to the root, so the root stays with the thrown figure.
    auto* hold = pelvis->gameObject()->AddComponent<engine::FixedJoint>();
    hold->SetConnectedBody(rootBody_);
    ragdoll_->m_joints.emplace_back(hold);

    // The records hold the ragdoll's settings; the figure starts animated.
    for (RigidbodyData& part : ragdoll_->m_rigidbodies) {
      part.m_rigidbody->SetIsKinematic(true);
      part.m_rigidbody->SetInterpolation(engine::RigidbodyInterpolation::None);
    }
    // This goes to the collider and not to the record, whose m_enabled keeps the value from its
    // construction. RagdollController::Awake reads the animated defaults from the colliders, so
    // they must be off before it runs.
    for (ColliderData& collider : ragdoll_->m_colliders) collider.m_collider->SetEnabled(false);
    rootBody_->SetIsKinematic(true);
    animator_->CaptureRestPose();

    auto* figure = root_->AddComponent<RiderAnimationController>();
    figure->m_ragdollController = ragdoll_;
    figure->m_animator = animator_;
    figure->_rb = rootBody_;
    figure->_Bip001Pelvis = pelvis;
    figure->m_skinnedMeshRenderer = chest;
    // The figure's Awake can look up its other parts when they are unset, but it has no search for
    // the head renderers, so they must be handed over here. The move leaves the builder's list
    // spent.
    figure->m_headRenderers = std::move(headRenderers_);
    return figure;
  }

 private:
  static int Layer() { return engine::LayerMask::NameToLayer("Ragdoll"); }

  Transform* Bone(const char* name, Transform* parent, const Vector3& local, HumanBodyBones role) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(Layer());
    go->transform()->SetLocalPosition(local);
    animator_->SetBoneTransform(role, go->transform());
    return go->transform();
  }

  // A child object carries the shape, so a limb can be shifted and turned without moving the bone
  // or the bones below it.
  GameObject* Shape(Transform* bone, const Vector3& center, const Quaternion& rotation) {
    GameObject* go = GameObject::Create("shape", bone);
    go->SetLayer(Layer());
    go->transform()->SetLocalPosition(center);
    go->transform()->SetLocalRotation(rotation);
    return go;
  }

  static engine::MeshRenderer* Draw(GameObject* go, std::shared_ptr<engine::Mesh> mesh,
                                    std::shared_ptr<engine::Material> material) {
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
  }

  engine::MeshRenderer* Box(Transform* bone, const Vector3& center, const Vector3& size,
                            std::shared_ptr<engine::Material> material, bool solid = true) {
    GameObject* go = Shape(bone, center, Quaternion::Identity());
    if (solid) {
      auto* collider = go->AddComponent<engine::BoxCollider>();
      collider->SetSize(size);
      ragdoll_->m_colliders.emplace_back(collider);
    }
    return Draw(go, engine::Primitives::Box(size), std::move(material));
  }

  engine::MeshRenderer* Sphere(Transform* bone, const Vector3& center, float radius,
                               std::shared_ptr<engine::Material> material) {
    GameObject* go = Shape(bone, center, Quaternion::Identity());
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->SetRadius(radius);
    ragdoll_->m_colliders.emplace_back(collider);
    return Draw(go, engine::Primitives::Sphere(radius, 16, 10), std::move(material));
  }

  // A capsule from the bone to the next joint along `toNext`.
  void Limb(Transform* bone, const Vector3& toNext, float radius, std::shared_ptr<engine::Material> material) {
    const float length = toNext.Magnitude();
    GameObject* go = Shape(bone, toNext * 0.5f, Quaternion::FromToRotation(Vector3::Up(), toNext));
    auto* collider = go->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(radius);
    // A capsule's height includes its round ends, so it can't be less than two radii. For the calf
    // the length is sqrt(0.42 * 0.42 + 0.06 * 0.06), about 0.424, against 2 * 0.06 = 0.12, so the
    // length is used.
    collider->SetHeight(std::max(length, 2.0f * radius));
    ragdoll_->m_colliders.emplace_back(collider);
    Draw(go, engine::Primitives::Capsule(radius, length + radius, 12, 6), std::move(material));
  }

  // The bone's body, jointed to its parent bone's body.
  void Part(Transform* bone, float mass, Transform* parentBone) {
    auto* body = bone->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    body->SetAngularDrag(0.5f);
    // Recorded while the body is still set up for the ragdoll; Build makes it kinematic only after
    // the last part.
    ragdoll_->m_rigidbodies.emplace_back(body, root_->transform());
    if (!parentBone) return;
    auto* joint = bone->gameObject()->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(parentBone->gameObject()->GetComponent<engine::Rigidbody>());
    joint->SetLowTwistLimit(-30.0f);
    joint->SetHighTwistLimit(30.0f);
    joint->SetSwing1Limit(50.0f);
    joint->SetSwing2Limit(30.0f);
    ragdoll_->m_joints.emplace_back(joint);
  }

  float arm_;
  GameObject* root_ = nullptr;
  engine::Rigidbody* rootBody_ = nullptr;
  RagdollController* ragdoll_ = nullptr;
  engine::Animator* animator_ = nullptr;
  std::vector<engine::Ref<engine::Renderer>> headRenderers_;
  Materials materials_;
};

}  // namespace

RiderAnimationController* DriverFigure::Build(Transform* parent, const Vector3& seat, float armBone) {
  return Builder(parent, seat, armBone).Build();
}

CarDriverController* DriverFigure::Seat(GameObject* carRoot) {
  Transform* root = carRoot->transform();
  Transform* eye = root->FindDeep("intCam");
  Transform* wheel = root->FindDeep("SW");
  Transform* body = root->FindDeep("body");
  // Checked before anything is created, so a car that fails here is left unchanged. A missing
  // "body" is no failure: the root takes its place.
  if (!eye || !wheel) {
    engine::Debug::LogError(engine::Str("Car '", carRoot->Name(), "' has no driver's eye or steering wheel for a driver"));
    return nullptr;
  }
  Transform* under = body ? body : root;
  auto anchor = [](const char* name, Transform* parent, const Vector3& local) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(parent->gameObject()->Layer());
    go->transform()->SetLocalPosition(local);
    return go->transform();
  };
  // Worked out in the local space of `under`: an eye at height 1.1 there gives a seat at 1.1 -
  // 0.72 = 0.38.
  const Vector3 seat = under->InverseTransformPoint(eye->Position()) - Vector3(0.0f, kEyeAboveHips, 0.0f);
  Transform* driverPos = anchor("DriverPos", under, seat);
  Transform* gripL = anchor("HandIKL", wheel, {-kGripReach, 0.02f, 0.0f});
  Transform* gripR = anchor("HandIKR", wheel, {kGripReach, 0.02f, 0.0f});

  // Arms that reach the grips with the elbows a little bent.
  const Vector3 shoulder = under->TransformPoint(seat + Vector3(0.22f, 0.52f, -0.03f));
  const float reach = Vector3::Distance(shoulder, gripR->Position());
  // Two bones of half the reach would make a straight arm; 0.56 gives 12 percent to spare for the
  // bend. A reach of 0.6 gives bones of 0.336, together 0.672. The limits take over below a reach
  // of about 0.43 and above 0.75, and past 0.84 even the longest arms fall short of the grips.
  const float armBone = std::clamp(reach * 0.56f, 0.24f, 0.42f);
  RiderAnimationController* figure = Build(under, seat, armBone);

  // Added once the anchors and the figure exist, so that FindParts can find them whenever it runs.
  // The car's collider list is left for FindParts to fill.
  auto* controller = carRoot->AddComponent<CarDriverController>();
  controller->_driverPos = driverPos;
  controller->_HandIKL = gripL;
  controller->_HandIKR = gripR;
  controller->_riderAnimationController = figure;
  return controller;
}

void DriverFigure::ConfigureLayers() {
  const int ragdoll = engine::LayerMask::NameToLayer("Ragdoll");
  const int ground = engine::LayerMask::NameToLayer("Ground");
  const int meets[] = {ground, engine::LayerMask::NameToLayer("traffic"), engine::LayerMask::NameToLayer("Default")};
  for (int layer = 0; layer < engine::LayerMask::LayerCount; ++layer) {
    // The last argument is true to ignore a pair. Ground against ragdoll is set twice, here when
    // layer is the ragdoll and below when layer is the ground. Both give false, and they must go
    // on agreeing, or the later write decides.
    engine::Physics::IgnoreLayerCollision(ground, layer, layer != ragdoll);
    engine::Physics::IgnoreLayerCollision(ragdoll, layer, std::find(std::begin(meets), std::end(meets), layer) == std::end(meets));
  }
}

}  // namespace driving
