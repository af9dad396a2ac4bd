/*
 * Checks the geometry of the built-in shapes and the rules a mesh keeps when it is edited. One
 * parameterised test holds each primitive to the same demands on indices, normals, winding and
 * bounds, with the expected size and triangle count given per case. The remaining tests cover
 * refused triangles, submeshes, recalculated normals, copies and world bounds.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

struct PrimitiveCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 size;       // of the bounds
  int triangles;      // expected count
  bool closed;        // normals point away from the centre
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PrimitiveCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* out) { *out << c.name; }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Indices in range, unit normals (outwards for closed shapes), every triangle
// wound clockwise seen from the side its vertex normals face, and tight bounds.
TEST_P(PrimitiveTest, HasValidIndicesOutwardNormalsAndTightBounds) {
  const PrimitiveCase& c = GetParam();
  auto mesh = c.make();
  const auto& v = mesh->Vertices();
  const auto& n = mesh->Normals();
  const auto& tris = mesh->GetTriangles();
  // Fatal checks, because the loops below index the normals with vertex indices and read triangles
  // three at a time.
  ASSERT_EQ(n.size(), v.size());
  ASSERT_EQ(mesh->Uv().size(), v.size());
  ASSERT_EQ(mesh->Tangents().size(), v.size());
  ASSERT_EQ(tris.size() % 3, 0u);
  EXPECT_EQ(static_cast<int>(tris.size() / 3), c.triangles);

  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_NEAR(n[i].Magnitude(), 1.0f, 1e-4f) << "vertex " << i;
    if (c.closed) {
      // The shapes are centred on the origin, so a vertex position is also its outward direction.
      // On a flat shape that product is zero, which is why those are not marked closed.
      EXPECT_GT(Vector3::Dot(n[i], v[i]), 0.0f) << "vertex " << i;
    }
  }
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    // Stops the test before a bad index is used on the vertex array below.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(tris[t + k] >= 0 && tris[t + k] < mesh->VertexCount());
    const Vector3& a = v[tris[t]];
    const Vector3& b = v[tris[t + 1]];
    const Vector3& cc = v[tris[t + 2]];
    // In this left-handed space the product points to the side from which a, b, c run clockwise:
    // (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1), towards a viewer looking along +z. A collapsed
    // triangle gives zero and fails as well, so shapes must leave those out.
    Vector3 front = Vector3::Cross(b - a, cc - a);
    // Left as a sum, since only the sign of the dot product matters.
    Vector3 normal = n[tris[t]] + n[tris[t + 1]] + n[tris[t + 2]];
    EXPECT_GT(Vector3::Dot(front, normal), 0.0f) << "triangle " << t / 3;
  }
  EXPECT_EQ(mesh->GetBounds().center, Vector3::Zero());
  EXPECT_EQ(mesh->GetBounds().Size(), c.size);
}

// The counts follow from the segments: the cylinder has 8 side quads (16 triangles) and two caps
// of 8, making 32; the plane has 2 x 2 quads, making 8. The names become part of the test names,
// so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Box", [] { return Primitives::Box({2, 1, 4}); }, {2, 1, 4}, 12, true},
                      PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 8); }, {1, 2, 1}, 32, true},
                      PrimitiveCase{"Plane", [] { return Primitives::Plane(10, 6, 2); }, {10, 0, 6}, 8, false},
                      // 8 x 4 quads, less the 8 that collapse at each pole.
                      PrimitiveCase{"Sphere", [] { return Primitives::Sphere(0.5f, 8, 4); }, {1, 1, 1}, 48, true},
                      // Six rings (the equator twice): 5 x 8 quads, less the poles' 8 each.
                      PrimitiveCase{"Capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 8, 4); }, {1, 3, 1}, 64, true},
                      PrimitiveCase{"Quad", [] { return Primitives::Quad(2, 1); }, {2, 1, 0}, 2, false}),
    [](const auto& info) { return info.param.name; });

TEST(MeshTest, FlatShapesFaceTheirDocumentedSide) {
  EXPECT_EQ(Primitives::Plane()->Normals().front(), Vector3::Up());
  EXPECT_EQ(Primitives::Quad()->Normals().front(), Vector3::Back());
}

TEST(MeshTest, RefusesTrianglesOutsideTheVertices) {
  test::TestEngine t;
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
  // With three vertices, index 3 is one past the end. The next two calls try a negative index and
  // an incomplete triangle. Each refusal logs an error and leaves the triangles stored before it
  // in place.
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1, -1}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_EQ(mesh.GetTriangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(t.CountLogs(LogType::Error), 3);
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles) {
  auto mesh = Primitives::Box();
  // A copy, which the edits below cannot change.
  auto all = mesh->GetTriangles();
  // Two triangles go to the first submesh and the other ten to the second. Triangles() joins them
  // in submesh order, which restores the full list.
  std::vector<int> first(all.begin(), all.begin() + 6), rest(all.begin() + 6, all.end());
  ASSERT_TRUE(mesh->SetTriangles(first, 0));
  ASSERT_TRUE(mesh->SetTriangles(rest, 1));
  EXPECT_EQ(mesh->SubMeshCount(), 2);
  EXPECT_EQ(mesh->GetTriangles(1), rest);
  EXPECT_EQ(mesh->Triangles(), all);
  // An index beyond the last submesh gives an empty list, not a failure.
  EXPECT_TRUE(mesh->GetTriangles(5).empty());
}

TEST(MeshTest, RecalculateNormalsGivesFaceNormalsOfHardEdgedShapes) {
  auto box = Primitives::Box();
  auto expected = box->Normals();
  // Drops the stored normals so that the comparison cannot pass on the old ones.
  box->SetNormals({});
  box->RecalculateNormals();
  ASSERT_EQ(box->Normals().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(box->Normals()[i], expected[i]) << i;
}

TEST(MeshTest, CopyIsIndependentAndChangesBumpTheVersion) {
  auto original = Primitives::Quad();
  Mesh copy(*original);
  EXPECT_EQ(copy.Vertices(), original->Vertices());
  auto version = copy.Version();
  // Works on a copy of the vertices; the mesh changes only through SetVertices, and the bounds are
  // then refreshed explicitly.
  auto moved = copy.Vertices();
  for (auto& p : moved) p += Vector3(0, 0, 1);
  copy.SetVertices(moved);
  copy.RecalculateBounds();
  EXPECT_GT(copy.Version(), version);
  EXPECT_EQ(copy.GetBounds().center, Vector3(0, 0, 1));
  EXPECT_EQ(original->GetBounds().center, Vector3::Zero());
  copy.Clear();
  EXPECT_EQ(copy.VertexCount(), 0);
  EXPECT_EQ(original->VertexCount(), 4);
}

TEST(MeshTest, RendererBoundsFollowTheTransform) {
  test::TestEngine t;
  GameObject* box = Primitives::CreateObject(PrimitiveType::Cube);
  box->transform()->SetPosition({10, 0, 0});
  box->transform()->SetLocalScale({2, 1, 1});
  box->transform()->SetEulerAngles({0, 90, 0});  // the long side now runs along z
  // Scale applies before rotation, so the side of length 2 is turned from x to z and the world
  // bounds measure 1 x 1 x 2.
  Bounds b = box->GetComponent<MeshRenderer>()->Bounds();
  EXPECT_EQ(b.center, Vector3(10, 0, 0));
  EXPECT_EQ(b.Size(), Vector3(1, 1, 2));
}

}  // namespace
}  // namespace engine
