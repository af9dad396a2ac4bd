/*
 * Builds roadside scenery as a few merged meshes placed along a vertex path. Build divides the
 * path's length into even steps, asks Roadside for a world point and heading at a step, and
 * appends placed primitives to a Batch. Show then moves the finished batch into an object with its
 * material, so parts must be added before that. World points are stored directly as mesh vertices,
 * which relies on the root staying at the origin, unrotated and unscaled. Variation comes from
 * Hash01 on loop counters.
 */
#include "driving/roads/RoadsideDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driving/roads/RoadVisuals.h"
#include "driving/roads/VertexPath.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Appends copies of primitive meshes, each placed by a matrix, into one mesh.
class Batch {
 public:
  void Add(const Mesh& part, const Matrix4x4& place) {
    // Taken before the new points are appended. A part added after 24 existing vertices has its
    // index 3 stored as 27.
    const int base = static_cast<int>(vertices_.size());
    for (const Vector3& v : part.Vertices()) vertices_.push_back(place.MultiplyPoint3x4(v));
    for (const Vector3& n : part.Normals()) normals_.push_back(place.MultiplyVector(n).Normalized());
    for (const engine::Vector2& uv : part.Uv()) uv_.push_back(uv);
    for (int index : part.GetTriangles(0)) triangles_.push_back(base + index);
  }
  bool Empty() const { return vertices_.empty(); }
  // Moves the arrays into the mesh, so a batch can be built once.
  std::shared_ptr<Mesh> Build(const std::string& name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(std::move(vertices_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUv(std::move(uv_));
    mesh->SetTriangles(std::move(triangles_));
    return mesh;
  }

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<engine::Vector2> uv_;
  std::vector<int> triangles_;
};

std::shared_ptr<engine::Material> Surface(const char* shader, const Color& color) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetMainColor(color);
  return material;
}

GameObject* Show(const char* name, engine::Transform* parent, Batch& batch, std::shared_ptr<engine::Material> material) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(batch.Build(name));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

// A fixed hash of an integer to 0..1.
float Hash01(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // Keeps 24 bits, which a float holds exactly, so the result reaches 0 but stays below 1.
  return static_cast<float>(x & 0xffffffU) / static_cast<float>(0x1000000);
}

// Where a point at a lateral offset stands: on the road's level next to the road,
// sloping down with the verge to the ground beyond it.
struct Roadside {
  const VertexPath& path;
  float half;
  float ground;
  Vector3 At(float distance, float offset) const {
    Vector3 p = path.GetLinePositionAtDistance(distance, offset);
    // The fraction of the verge crossed. With half = 6, an offset of 26 gives 20 / 40 = 0.5,
    // halfway down the slope; from 46 outwards the point stays at ground + 0.1, the height
    // RoadVisuals gives the verge's outer edge.
    const float beyond = std::max(0.0f, std::abs(offset) - half) / RoadVisuals::vergeWidth;
    if (beyond > 0.0f) p.y += (ground + 0.1f - p.y) * std::min(beyond, 1.0f);
    return p;
  }
  Quaternion Heading(float distance) const {
    const Vector3 d = path.GetDirectionAtDistance(distance);
    // Drops the slope so that posts stand upright on hills. A direction with almost no horizontal
    // part falls back to forward, because LookRotation needs a direction to look along.
    return Quaternion::LookRotation(Vector3(d.x, 0.0f, d.z).SqrMagnitude() > 1e-8f ? Vector3(d.x, 0.0f, d.z) : Vector3::Forward());
  }
};

}  // namespace

GameObject* RoadsideDressing::Build(const RoadDefinition& definition, const VertexPath& path, bool night) {
  GameObject* root = GameObject::Create("Roadside");
  engine::Transform* r = root->transform();
  float lowest = 0.0f;
  for (int i = 0; i < path.NumPoints(); ++i) lowest = i == 0 ? path.GetPositionAtIndex(i).y : std::min(lowest, path.GetPositionAtIndex(i).y);
  // Half the road's width and a ground 0.5 m below the lowest path point, the same drop
  // RoadVisuals::Build uses below its mesh.
  const Roadside side{path, static_cast<float>(definition.laneCount) * definition.laneWidth / 2.0f, lowest - 0.5f};
  const float length = path.length;
  const float rail = side.half + kBarrierOffset;

  // The guard rail: a beam between each pair of posts, both sides.
  const auto post = engine::Primitives::Box({0.12f, 0.75f, 0.12f});
  const auto beam = engine::Primitives::Box({0.05f, 0.3f, 1.0f});
  Batch barriers;
  // Truncating and then dividing the length evenly stretches the spacing slightly: 1001 m gives
  // 250 steps of 4.004 m. At least one step is made on a very short path.
  const int railSteps = std::max(1, static_cast<int>(length / kBarrierStep));
  for (int i = 0; i < railSteps; ++i) {
    const float a = length * static_cast<float>(i) / static_cast<float>(railSteps);
    const float b = length * static_cast<float>(i + 1) / static_cast<float>(railSteps);
    for (float s : {-1.0f, 1.0f}) {
      // On the last step b equals the path length, which the path wraps to distance 0, so on a
      // loop the last beam meets the first post.
      const Vector3 p = side.At(a, s * rail), q = side.At(b, s * rail);
      // Lifted by half the post's 0.75 m height to put its foot on the ground.
      barriers.Add(*post, Matrix4x4::TRS(p + Vector3::Up() * 0.375f, side.Heading(a), Vector3::One()));
      const Vector3 span = q - p;
      // Two posts at the same spot give no direction for a beam. The post has already been added
      // by then.
      if (span.SqrMagnitude() < 1e-6f) continue;
      // The beam is 1 m long along z, so scaling z by the span's length makes it reach from post
      // to post. Centred 0.6 m up and 0.3 m tall, its top is level with the post tops at 0.75 m.
      barriers.Add(*beam, Matrix4x4::TRS((p + q) * 0.5f + Vector3::Up() * 0.6f, Quaternion::LookRotation(span),
                                         Vector3(1.0f, 1.0f, span.Magnitude())));
    }
  }
  Show("Barriers", r, barriers, Surface("Lit", {0.72f, 0.74f, 0.76f, 1.0f}));

  // Marker posts with reflectors by day; lamp posts at night.
  Batch posts, glow;
  const float step = night ? kLampStep : kPostStep;
  // 1000 m gives 40 places by day, with a post on both sides, and 20 at night, with one lamp each:
  // even places on the left, odd ones on the right.
  const int postCount = std::max(1, static_cast<int>(length / step));
  const auto pole = engine::Primitives::Box(night ? Vector3(0.16f, 7.0f, 0.16f) : Vector3(0.1f, 1.1f, 0.1f));
  const auto reflector = engine::Primitives::Box(night ? Vector3(0.5f, 0.12f, 0.3f) : Vector3(0.11f, 0.14f, 0.11f));
  const auto arm = engine::Primitives::Box({1.8f, 0.1f, 0.1f});
  for (int i = 0; i < postCount; ++i) {
    const float at = length * static_cast<float>(i) / static_cast<float>(postCount);
    for (float s : {-1.0f, 1.0f}) {
      // At night the lamps alternate sides.
      if (night && (i % 2 == 0) != (s < 0.0f)) continue;
      const Vector3 base = side.At(at, s * (rail + 0.6f));
      const Quaternion heading = side.Heading(at);
      if (night) {
        posts.Add(*pole, Matrix4x4::TRS(base + Vector3::Up() * 3.5f, heading, Vector3::One()));
        // Heading's right, turned by the side's sign, points from the pole towards the road on
        // either side.
        const Vector3 inward = heading * Vector3::Right() * -s;
        posts.Add(*arm, Matrix4x4::TRS(base + Vector3::Up() * 7.0f + inward * 0.9f, heading, Vector3::One()));
        // The lamp hangs near the arm's end. From the road's edge that is 1.2 + 0.6 - 1.7 = 0.1 m,
        // so its centre is just outside the edge.
        const Vector3 lamp = base + Vector3::Up() * 6.9f + inward * 1.7f;
        glow.Add(*reflector, Matrix4x4::TRS(lamp, heading, Vector3::One()));
      } else {
        posts.Add(*pole, Matrix4x4::TRS(base + Vector3::Up() * 0.55f, heading, Vector3::One()));
        // The reflector is slightly thicker than the post and enlarged by 2%, so its faces stand
        // clear of the post's instead of coinciding.
        glow.Add(*reflector, Matrix4x4::TRS(base + Vector3::Up() * 0.95f, heading, Vector3::One() * 1.02f));
      }
    }
  }
  Show("Posts", r, posts, Surface("Lit", night ? Color(0.3f, 0.31f, 0.33f, 1.0f) : Color(0.95f, 0.95f, 0.93f, 1.0f)));
  // Reflectors and lamps need their own batch because they use a different shader from the posts.
  auto glowMaterial = Surface("Emissive", night ? Color(1.0f, 0.85f, 0.55f, 1.0f) : Color(1.0f, 0.55f, 0.1f, 1.0f));
  glowMaterial->SetFloat("_Brightness", night ? 2.0f : 1.0f);
  Show("Lamps", r, glow, glowMaterial);

  // Trees over the verges, thinned at random and never nearer than kTreesFrom.
  Batch trunks, crowns;
  const auto trunk = engine::Primitives::Cylinder(0.18f, 1.0f, 6);
  const auto crown = engine::Primitives::Sphere(1.0f, 8, 6);
  const int treeSteps = std::max(1, static_cast<int>(length / kTreeStep));
  for (int i = 0; i < treeSteps; ++i) {
    for (int k = 0; k < 2; ++k) {
      // A separate number for each side of each step. Multiples of 3 with 0, 1 and 2 added give
      // separate hash inputs for skipping, distance and offset. Key 0 hashes to 0, so the first
      // place on the left stays empty.
      const std::uint32_t key = static_cast<std::uint32_t>(i * 2 + k);
      if (Hash01(key * 3U) < 0.35f) continue;
      const float s = k == 0 ? -1.0f : 1.0f;
      // The random part is below 1, so a tree stays within its own step.
      const float at = length * (static_cast<float>(i) + Hash01(key * 3U + 1U)) / static_cast<float>(treeSteps);
      // Runs from 7 m to just under 40 m beyond the road's edge, within the verge's width.
      const float out = side.half + kTreesFrom + Hash01(key * 3U + 2U) * (RoadVisuals::vergeWidth - kTreesFrom);
      const float height = 3.0f + 3.0f * Hash01(key * 7U + 5U);
      const Vector3 base = side.At(at, s * out);
      trunks.Add(*trunk, Matrix4x4::TRS(base + Vector3::Up() * (height * 0.25f), Quaternion::Identity(),
                                        Vector3(1.0f, height * 0.25f, 1.0f)));
      const float radius = height * 0.3f;
      crowns.Add(*crown, Matrix4x4::TRS(base + Vector3::Up() * (height * 0.5f + radius * 0.8f), Quaternion::Identity(),
                                        Vector3(radius, radius * 1.3f, radius)));
    }
  }
  Show("TreeTrunks", r, trunks, Surface("Lit", {0.33f, 0.22f, 0.12f, 1.0f}));
  Show("Trees", r, crowns, Surface("Lit", night ? Color(0.08f, 0.2f, 0.09f, 1.0f) : Color(0.16f, 0.38f, 0.14f, 1.0f)));

  // Low hills far out, all round.
  Batch hills;
  // The ring is centred on the world origin, not on the path. Half sizes of 500 and 800 m give a
  // reach of 1500 m, and a hill stands between that and 1.3 times as far.
  const float reach = std::max(definition.halfWidth, definition.halfLength) + 700.0f;
  const auto hill = engine::Primitives::Sphere(1.0f, 16, 8);
  constexpr int kHills = 18;
  for (int i = 0; i < kHills; ++i) {
    // 18 hills give sectors of 20 degrees, and the hash moves a hill within its own sector. The
    // bases 1000 to 4000 keep the hash inputs for angle, distance, width and height apart.
    const float angle = 360.0f * (static_cast<float>(i) + Hash01(1000U + i)) / static_cast<float>(kHills);
    const Vector3 at = Quaternion::Euler(0.0f, angle, 0.0f) * Vector3(0.0f, 0.0f, reach * (1.0f + 0.3f * Hash01(2000U + i)));
    const float width = 250.0f + 200.0f * Hash01(3000U + i);
    // Centred at ground height, so the lower half is buried. The rotation turns local z outwards,
    // which puts the wide side along the ring and the 0.6 depth across it.
    hills.Add(*hill, Matrix4x4::TRS(Vector3(at.x, side.ground, at.z), Quaternion::Euler(0.0f, angle, 0.0f),
                                    Vector3(width, 60.0f + 90.0f * Hash01(4000U + i), width * 0.6f)));
  }
  Show("Hills", r, hills, Surface("Lit", {0.3f, 0.42f, 0.3f, 1.0f}));
  return root;
}

}  // namespace driving
