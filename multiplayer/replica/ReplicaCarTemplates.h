#pragma once
// The templates of a room ride's replicas, in the folder NetworkManager::kReplicaFolder:
// "Replicas/<car id>" for every car asset (a player car's replica) and
// "Replicas/<n>" for every traffic template n (a bot's replica), plus the name tag
// "PlayerPointerCanvas".
//
// A player car's replica is the car's outside, built from the same parts as the
// player car template, without a driver model or input: its root holds the rigid
// body (moved by the owner's stream), the networked object and MPShare; below it
//   MPcar (the drift's yaw)
//     MPbody / MPexterior
//       MPextBody (raised by the clearance): the paint "carPaint", the cabin, the
//         flares "headL", "headR", "brakeL", "brakeR", the body collider "MPcolExt"
//         and the seat of the driver figure "DriverPos" (an empty anchor that the
//         figure binds to)
//       MPFL, MPFR, MPRL, MPRR: the wheels; smokeMP: tyre smoke
//   Sounds: MPextEngineSound, MPplayerHorn, MPdriftSound

namespace multiplayer {

class ReplicaCarTemplates {
 public:
  ReplicaCarTemplates() = delete;

  static void Register();
  // Replicas of ghosts (reset mode) lie on "ResetOpponent" and the local ghost on
  // "Reset": neither meets the other cars. Applied by each map scene.
  static void ConfigureLayers();
};

}  // namespace multiplayer
