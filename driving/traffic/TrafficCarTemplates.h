#pragma once
// The traffic car templates "Traffic/0" .. "Traffic/<TemplateCount - 1>", built in
// code from primitive meshes: sedans, hatchbacks, vans and trucks in turn, each
// template with its own paint.
//
// Every car is created at the origin facing +z, its root on the layer "traffic"
// with a Rigidbody, the Bot and the engine-sound source. Below it: the body
// collider "col" (the first box collider of the car, a trigger while the car is
// idle), the visible body "body", the wheels "FL", "FR", "BL", "BR" (each turning
// about its own x axis), the rear axle "rAxle", the rear lights "RLight" and
// "LLight" (spot lights facing back), and the overtake sensor "sensor": a trigger
// box reaching into the neighbouring lanes, on the layer "Sensor", which only the
// player's colliders meet.

#include <string>

namespace engine {
class GameObject;
}

namespace driving {

enum class TrafficCarKind : int { Sedan = 0, Hatchback = 1, Van = 2, Truck = 3 };

class TrafficCarTemplates {
 public:
  static constexpr int TemplateCount = 20;

  TrafficCarTemplates() = delete;

  // Registers every traffic template with the engine's resources.
  static void Register();
  // "Traffic/<index>".
  static std::string Key(int index);
  // The room replica of a template's car: its look, a solid body moved by the
  // owner's stream (MPShare), the wheels "LOD0/MPFL" .. "LOD0/MPRR", no driver.
  static engine::GameObject* BuildReplica(int index);
  // Which kind of car a template index builds.
  static TrafficCarKind KindOf(int index);
  // Lets the overtake sensor meet only the player's layers; the scene builder
  // applies it to each map.
  static void ConfigureSensorLayer();
};

}  // namespace driving
