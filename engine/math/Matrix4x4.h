#pragma once
// 4x4 matrix for transforms and projections. Storage is column-major (the
// order OpenGL expects): element (row, col) is m[col * 4 + row]. Points are
// column vectors: (A * B) applies B first.
//
// Projections follow the OpenGL clip convention: the camera looks down -Z in
// camera space and clip z runs from -w (near) to +w (far).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // Identity by default.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Zero();

  // Element at row, col (both 0..3); throws std::out_of_range otherwise.
  float& operator()(int row, int col) { return m[Index(row, col)]; }
  float operator()(int row, int col) const { return m[Index(row, col)]; }

  Vector4 GetColumn(int index) const;
  void SetColumn(int index, const Vector4& column);
  Vector4 GetRow(int index) const;

  // Translation * rotation * scale: scales, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& offset);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);

  // General inverse; the zero matrix when this one is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;

  // Full transform with the perspective divide by the resulting w.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform: ignores the bottom row (fast path for TRS matrices).
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Rotates and scales a direction (no translation).
  Vector3 MultiplyVector(const Vector3& vector) const;

  // Perspective projection; fieldOfView is the vertical angle in degrees,
  // aspect is width / height.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
  // Orthographic projection of the camera-space box left..right, bottom..top,
  // at distances zNear..zFar in front of the camera.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Projection whose near plane is replaced by clipPlane, a camera-space plane
  // (a, b, c, d) keeping the points with a*x + b*y + c*z + d > 0. The plane
  // must face away from the camera (d < 0), as a mirror plane behind which the
  // reflected scene is drawn does. The far plane tilts to fit; the rest of the
  // frustum is kept.
  static Matrix4x4 CalculateObliqueProjection(const Matrix4x4& projection, const Vector4& clipPlane);

 private:
  // Throws std::out_of_range outside 0..3.
  static int Index(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) OutOfRange();
    return col * 4 + row;
  }
  [[noreturn]] static void OutOfRange();
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, const Vector4& v);

}  // namespace engine
