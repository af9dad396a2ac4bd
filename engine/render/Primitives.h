#pragma once
// Procedural primitive meshes for content built in code, and game objects that
// draw them. Sizes follow the usual primitive conventions: a unit box and sphere
// centred on the origin, a cylinder of diameter 1 and height 2 along Y, a 10 x 10
// plane facing up and a unit quad facing -Z (towards a camera looking along +Z).
// Every call builds a new mesh with normals, tangents, UVs, white vertex colours
// and bounds.

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType : int { Sphere = 0, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class Primitives {
 public:
  // A box of the given size: 24 vertices (4 per face, so the faces keep hard edges).
  static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One());
  // A closed cylinder along Y with `segments` sides (at least 3).
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // A flat grid in the XZ plane facing +Y, `subdivisions` cells a side (at least 1).
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
  // A UV sphere with `segments` around (at least 3) and `rings` from pole to pole (at least 2).
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // A capsule along Y: a cylinder of the given radius capped by two half spheres,
  // `height` long from tip to tip (at least 2 x radius). Limbs of figures.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8);
  // A rectangle in the XY plane facing -Z (flares, billboards).
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

  static std::shared_ptr<Mesh> Create(PrimitiveType type);
  // A new game object named after the type ("Cube", "Sphere"...) unless a name is
  // given, with a MeshFilter holding the primitive and a MeshRenderer drawing it
  // with a new white "Lit" material.
  static GameObject* CreateObject(PrimitiveType type, std::string name = {});
};

}  // namespace engine
