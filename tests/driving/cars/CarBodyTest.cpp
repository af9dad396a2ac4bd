#include "driving/cars/CarBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/testing/TestEngine.h"

namespace driving {
namespace {

using engine::Vector3;

// Share of a mesh's triangles whose front faces away from the car's middle line at
// their height (the outside of a closed, convex-ish body).
float OutwardShare(const engine::Mesh& mesh, float middleHeight) {
  int out = 0, all = 0;
  const auto& v = mesh.Vertices();
  const auto tris = mesh.Triangles();
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector3 a = v[static_cast<std::size_t>(tris[i])], b = v[static_cast<std::size_t>(tris[i + 1])],
                  c = v[static_cast<std::size_t>(tris[i + 2])];
    const Vector3 centre = (a + b + c) / 3.0f;
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    out += Vector3::Dot(normal, centre - Vector3(0.0f, middleHeight, centre.z)) > 0.0f;
    ++all;
  }
  return all ? static_cast<float>(out) / static_cast<float>(all) : 0.0f;
}

TEST(CarBodyTest, EveryCarsBodyFitsItsShapeFacesOutAndHasGlassAboveTheWaist) {
  engine::test::TestEngine t;
  for (const std::string id : {"rookie", "street", "coupe", "muscle", "rally", "hyper"}) {
    SCOPED_TRACE(id);
    const CarBodyDesign design = CarBody::ForCar(id);
    const carparts::CarShape shape = carparts::CarShapeOf(id);
    const CarBodyMeshes& body = CarBody::Meshes(design);
    const engine::Bounds paint = body.paint->GetBounds();
    EXPECT_NEAR(paint.Size().z, shape.size.z, 0.01f);
    EXPECT_NEAR(paint.Size().x, shape.size.x, 0.01f);
    EXPECT_NEAR(paint.Max().y, design.roof, 0.03f);
    EXPECT_GT(OutwardShare(*body.paint, (design.sill + design.belt) / 2.0f), 0.9f);

    // Glass only in the glasshouse, paint both below and above it (the roof).
    ASSERT_GT(body.glass->Triangles().size(), 0u);
    const auto& glass = body.glass->Vertices();
    for (int index : body.glass->Triangles()) EXPECT_GT(glass[static_cast<std::size_t>(index)].y, design.belt - 0.06f);
    // Over each wheel the body keeps clear of the tyre.
    for (float axle : {design.frontAxle, design.rearAxle}) {
      EXPECT_GT(CarBody::TopAt(design, axle), 2.0f * design.wheelRadius + 0.1f);
    }
    EXPECT_EQ(&CarBody::Meshes(design), &body) << "built once per run";
    EXPECT_GT(body.headLamp.z, shape.size.z / 2.0f);
    EXPECT_LT(body.tailLamp.z, -shape.size.z / 2.0f);
  }
  EXPECT_EQ(t.CountLogs(engine::LogType::Error), 0);
}

TEST(CarBodyTest, TheTopLineRunsSmoothlyThroughItsPointsWithoutOvershoot) {
  CarBodyDesign d;
  d.length = 4.0f;
  d.frontAxle = 100.0f;  // no fenders in the way
  d.rearAxle = -100.0f;
  d.top = {{-2.0f, 0.8f}, {-1.0f, 1.4f}, {1.0f, 1.4f}, {2.0f, 0.7f}};
  for (const auto& p : d.top) EXPECT_NEAR(CarBody::TopAt(d, p.x), p.y, 1e-4f);
  for (float z = -2.0f; z <= 2.0f; z += 0.05f) {
    const float y = CarBody::TopAt(d, z);
    EXPECT_LE(y, 1.4f + 1e-4f) << z;
    EXPECT_GE(y, 0.7f - 1e-4f) << z;
  }
  EXPECT_NEAR(CarBody::TopAt(d, 0.0f), 1.4f, 1e-4f) << "flat between two equal points";
  EXPECT_NEAR(CarBody::TopAt(d, 9.0f), 0.7f, 1e-4f) << "beyond the nose the nose's height";
}

TEST(CarBodyTest, AWheelsRimHasSpokesOnItsOuterFace) {
  const auto rim = CarBody::Rim(0.33f, 0.24f, 5, -1.0f);
  const engine::Bounds b = rim->GetBounds();
  EXPECT_NEAR(b.Min().x, -0.12f, 0.02f) << "the face is on the outer side";
  EXPECT_LT(b.Max().x, 0.01f);
  EXPECT_LE(b.Max().y, 0.33f * CarBody::kRimFraction + 1e-3f) << "inside the tyre";
  // Five spokes: the rim is not the same turned by half a spoke.
  int up = 0, down = 0;
  for (const Vector3& v : rim->Vertices()) {
    // The outer corners of a spoke on the vertical line through the middle.
    if (std::abs(std::abs(v.z) - 0.0182f) > 0.002f) continue;
    up += std::abs(v.y - 0.1859f) < 0.003f;
    down += std::abs(v.y + 0.1859f) < 0.003f;
  }
  EXPECT_GT(up, 0);
  EXPECT_EQ(down, 0) << "a spoke points up, none straight down";
  const auto tyre = CarBody::Tyre(0.33f, 0.24f);
  EXPECT_NEAR(tyre->GetBounds().Max().y, 0.33f, 1e-3f);
  EXPECT_NEAR(tyre->GetBounds().Size().x, 0.24f, 1e-3f);
}

}  // namespace
}  // namespace driving
