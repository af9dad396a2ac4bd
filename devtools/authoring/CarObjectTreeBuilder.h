#pragma once
// CarObjectTreeBuilder: the authoring tool that lays out a drivable car's object tree
// as the player car and its room replica look their parts up.
//
// BuildPlayerTree, on the object that carries the builder, puts the model
// "CarComponents/car" and the standard parts of "CarComponents/" together:
//   root [tag Player]: Car, a rigid body (mass 1, no drag, no gravity, no rotation by
//   physics), MPShare (player)
//     car
//       body
//         exterior [tag exterior]
//           extBody [tag extBody, layer 10] (the model's "ext")
//             colExt [layer 9] (mesh collider of the model's "col")
//             headL, headR, brakeL, brakeR [tagged alike, layer 10]
//           FL, FR, RL, RR (FR, RL and RR get FL's mesh and materials)
//           smokeRL, smokeRR [tagged alike]
//         interior [tag interior]
//           int, colInt [layer 9], textSpeedo [tag textSpeedo]
//         intCam, SkyCar Shadow, Spot Light
//       rAxle, extCam
//     Sounds: hit, crashSound, trafficHorn, playerHorn, nearMiss, driftSound, cracks,
//       extEngineSound, intEngineSound
//
// BuildReplicaTree turns such a player tree into its replica: the parts get the "MP"
// names the replica looks up ("MPcar/MPbody/MPexterior/..."), the inside, the cameras,
// the spot light, the second smoke and the sounds only the driver hears go, the parts
// it keeps lose the tags the player car looks up (so a replica never answers them),
// the Car goes and MPShare becomes remote. The sound container keeps
// the name "Sounds", which is where the replica looks its sounds up.
//
// Authoring only: the car tree program in tools/ runs it; the game never does.

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace devtools {

class CarObjectTreeBuilder : public engine::Behaviour {
 public:
  using Part = engine::Ref<engine::GameObject>;
  Part car, body, exterior, extBody, colExt, headL, headR, brakeL, brakeR, FL, FR, RL, RR, smokeRL, smokeRR, interior,
      _int, colInt, textSpeedo, intCam, SkyCarShadow, SpotLight, rAxle, extCam, Sounds, hit, crashSound, trafficHorn,
      playerHorn, nearMiss, extEngineSound, intEngineSound, cracks, driftSound;

  static constexpr int kBodyLayer = 10;
  static constexpr int kColliderLayer = 9;

  // False (logged) when a part of the model or of "CarComponents/" is missing.
  bool BuildPlayerTree();
  // False (logged) when the object holds no player tree.
  bool BuildReplicaTree();

  bool LoadParts();
  void CorrectName();
  void CorrectHierarchy();
  void CorrectPosition();
  void AssignTags();
  void AssignLayers();
  void AddComponents();

  bool LoadPartsMP();
  void CorrectNameMP();
  void CorrectHierarchyMP();
  void CorrectPositionMP();
  void CorrectTagsMP();
  void CorrectComponentsMP();

 private:
  // The parts' world positions as they were loaded.
  std::vector<std::pair<const Part*, engine::Vector3>> loadedPositions_;
};

// The builder's data-only companion: a car's values as authored (nothing reads them).
class CarValues : public engine::Behaviour {
 public:
  float power = 0.0f, brakeforce = 0.0f, topspeed = 0.0f, turningSpeed = 0.0f, handling = 0.0f, clearence = 0.0f;
  float carPaintColorGlossiness = 0.0f, wheelsPaintColorGlossiness = 0.0f;
  engine::Color carPaintColor, wheelsPaintColor, interiorColor;
};

}  // namespace devtools
