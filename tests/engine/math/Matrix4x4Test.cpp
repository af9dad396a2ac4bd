/*
 * Pins down the conventions of the 4x4 matrix: storage order, order of composition, inversion, and
 * the projections from camera space to clip space. The camera looks along -z and visible depth
 * runs from -1 at the near plane to 1 at the far plane. Ndc and NearMatrix carry most of the
 * checks: points are projected and compared with the expected clip coordinates, or whole matrices
 * are compared element by element. The oblique projection test builds on the plain perspective
 * one, using its inverse to pick sample points inside the frustum.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using testing_math::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
  for (int i = 0; i < 16; ++i) {
    // The index is column * 4 + row, so a reported element 7 is row 3, column 1. Only the first
    // mismatch is reported.
    if (std::fabs(actual.m[i] - expected.m[i]) > tolerance) {
      return ::testing::AssertionFailure() << "element " << i << ": " << actual.m[i] << " vs " << expected.m[i];
    }
  }
  return ::testing::AssertionSuccess();
}

// Normalised device coordinates of a camera-space point.
Vector3 Ndc(const Matrix4x4& projection, const Vector3& point) { return projection.MultiplyPoint(point); }

TEST(Matrix4x4Test, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate(Vector3(1, 2, 3));
  EXPECT_EQ(m.m[12], 1.0f);
  EXPECT_EQ(m.m[13], 2.0f);
  EXPECT_EQ(m.m[14], 3.0f);
  // Arguments are row, then column: (0, 3) is 3 * 4 + 0 = element 12, the x translation.
  EXPECT_EQ(m(0, 3), 1.0f);
  m(3, 1) = 9.0f;
  EXPECT_EQ(m.m[7], 9.0f);
  EXPECT_EQ(m.GetRow(3).y, 9.0f);
  EXPECT_EQ(m.GetColumn(1).w, 9.0f);
  EXPECT_EQ(m.Transpose()(1, 3), 9.0f);
  // Row 4 of column 0 would be element 4, still inside the array, so each index has to be checked
  // by itself rather than the combined one.
  EXPECT_THROW(m(4, 0), std::out_of_range);
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Vector3 position(5, -2, 7), scale(2, 3, 0.5f);
  const Quaternion rotation = Quaternion::Euler(30, -60, 15);
  const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
  // The rightmost factor acts on a point first, hence scale, rotation, translation when read from
  // right to left.
  EXPECT_TRUE(NearMatrix(trs, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale),
                         1e-5f));
  for (Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0.5f, 10), Vector3::Zero()}) {
    Vector3 expected = position + rotation * Vector3::Scale(scale, p);
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-4f));
    // MultiplyPoint also divides by w, which is 1 for a matrix of this kind, so both point methods
    // must agree.
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-4f));
    // Directions are scaled and rotated but not moved.
    EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f));
  }
}

TEST(Matrix4x4Test, InverseRoundTrips) {
  // Three different shapes of matrix: an affine one, one whose bottom row makes w depend on z, and
  // an off-centre box combined with a rotation.
  const Matrix4x4 matrices[] = {
      Matrix4x4::TRS(Vector3(5, -2, 7), Quaternion::Euler(30, -60, 15), Vector3(2, 3, 0.5f)),
      Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f),
      Matrix4x4::Ortho(-4, 6, -3, 2, 0.1f, 50.0f) * Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)),
  };
  for (const Matrix4x4& m : matrices) {
    EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f));
    EXPECT_TRUE(NearMatrix(m.Inverse() * m, Matrix4x4::Identity(), 1e-4f));
    // z = -8 is in front of the camera, so the perspective matrix gives w = 8 and the divide is
    // well defined.
    Vector3 p(0.5f, -1.5f, -8.0f);
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
  }
  // Flattening y makes the determinant 0. The tolerance of 0 asks for an exact zero matrix as the
  // answer.
  EXPECT_TRUE(NearMatrix(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero(), 0.0f));  // singular
}

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToTheClipRange) {
  const float fov = 60.0f, aspect = 1.5f, zNear = 0.3f, zFar = 1000.0f;
  const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  EXPECT_NEAR(Ndc(p, Vector3(0, 0, -zNear)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(Ndc(p, Vector3(0, 0, -zFar)).z, 1.0f, 1e-4f);
  // Depth grows with distance, so a nearer point has the smaller value.
  EXPECT_LT(Ndc(p, Vector3(0, 0, -1)).z, Ndc(p, Vector3(0, 0, -2)).z);
  // At distance 10 the half height is 10 * tan(30 degrees) = 5.77 and the half width 1.5 times
  // that, 8.66: the top right edge of the view.
  const float d = 10.0f, halfHeight = d * std::tan(fov * Mathf::Deg2Rad() / 2.0f);
  Vector3 corner = Ndc(p, Vector3(halfHeight * aspect, halfHeight, -d));
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToTheClipCube) {
  // The box is off centre in x and y, so a wrong translation term would show; near and far are
  // given as positive distances along -z.
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -3, 2, 0.5f, 50.0f);
  EXPECT_TRUE(Near(Ndc(o, Vector3(-4, -3, -0.5f)), Vector3(-1, -1, -1)));
  EXPECT_TRUE(Near(Ndc(o, Vector3(6, 2, -50.0f)), Vector3(1, 1, 1)));
}

TEST(Matrix4x4Test, ObliqueProjectionClipsAtTheGivenPlane) {
  const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 1000.0f);
  // A tilted mirror plane 5 units ahead; the kept side is behind it, away from the camera.
  const Vector3 normal = Vector3(0.2f, 0.3f, -1.0f).Normalized();
  const Vector3 onPlane(0, -1, -5);
  // With the offset stored as -normal . onPlane, the dot product with (p, 1) is the signed
  // distance from the plane, positive on the kept side.
  const Vector4 plane(normal, -Vector3::Dot(normal, onPlane));
  // The camera sits at the origin, where the signed distance is just w. It must be negative: the
  // camera lies on the clipped side.
  ASSERT_LT(plane.w, 0.0f);
  const Matrix4x4 oblique = Matrix4x4::CalculateObliqueProjection(projection, plane);

  // Two perpendicular unit vectors within the plane, to reach points spread over it and not only
  // onPlane.
  const Vector3 tangent1 = Vector3::Cross(normal, Vector3::Up()).Normalized();
  const Vector3 tangent2 = Vector3::Cross(normal, tangent1);
  for (float a : {-1.0f, 0.0f, 1.5f}) {
    for (float b : {-1.0f, 0.0f, 2.0f}) {
      Vector3 p = onPlane + tangent1 * a + tangent2 * b;
      Vector4 clip = oblique * Vector4(p, 1.0f);
      EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f) << "on the plane at " << a << ", " << b;
    }
  }
  // Inside the original frustum: kept side within the clip range, camera side clipped.
  for (float x : {-0.9f, 0.0f, 0.9f}) {
    for (float y : {-0.9f, 0.0f, 0.9f}) {
      for (float depth : {0.5f, 4.0f, 30.0f, 900.0f}) {
        // Takes a clip position and the depth value of the wanted distance back to camera space,
        // giving a point at that depth across the view.
        Vector3 p = projection.Inverse().MultiplyPoint(Vector3(x, y, Ndc(projection, Vector3(0, 0, -depth)).z));
        float side = Vector4::Dot(plane, Vector4(p, 1.0f));
        // So close to the plane, rounding could decide which side the point falls on.
        if (std::fabs(side) < 1e-3f) continue;
        float z = Ndc(oblique, p).z;
        if (side > 0.0f) {
          EXPECT_GT(z, -1.0f) << p.x << ", " << p.y << ", " << p.z;
          EXPECT_LE(z, 1.0f + 1e-4f) << p.x << ", " << p.y << ", " << p.z;
        } else {
          EXPECT_LT(z, -1.0f) << p.x << ", " << p.y << ", " << p.z;
        }
      }
    }
  }
  // The far plane tilts only as far as the frustum corner opposite the plane: full depth range, nothing lost.
  Vector3 farCorner = projection.Inverse().MultiplyPoint(Vector3(1, 1, 1));
  // The normal leans towards +x and +y, which makes this the frustum corner farthest on the kept
  // side.
  EXPECT_NEAR(Ndc(oblique, farCorner).z, 1.0f, 1e-3f);
  // x, y and w are those of the original projection.
  for (int row : {0, 1, 3}) EXPECT_TRUE(oblique.GetRow(row) == projection.GetRow(row)) << row;
}

}  // namespace
}  // namespace engine
