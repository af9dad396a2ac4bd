/*
 * Builds, combines, inverts and applies 4x4 matrices. Translate and Scale go through TRS, which
 * starts from Rotate and then scales the columns and fills in the position. Points and directions
 * are applied through the matrix-vector product and differ in the w they use: 1 picks up the
 * translation, 0 leaves it out. The projection builders fill in single elements by row and column.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

void Matrix4x4::OutOfRange() { throw std::out_of_range("Matrix4x4 index out of range"); }

Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 result;
  for (float& value : result.m) value = 0.0f;
  return result;
}

// The hot paths below read and write m directly (column-major): the same products
// and sums, in the same order, as through the checked element access.

Vector4 Matrix4x4::GetColumn(int index) const {
  // Called for its range check alone; the 0 merely fills the other coordinate.
  Index(0, index);
  const float* c = &m[index * 4];
  return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  Index(0, index);
  float* c = &m[index * 4];
  c[0] = column.x;
  c[1] = column.y;
  c[2] = column.z;
  c[3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
  Index(index, 0);
  // Elements of a row lie four apart: row 1 is m[1], m[5], m[9], m[13].
  return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 result = Rotate(rotation);
  for (int row = 0; row < 3; ++row) {
    // Scaling whole columns equals multiplying by the scale on the right, so it acts before the
    // rotation, along the object's own axes.
    result.m[row] *= scale.x;
    result.m[4 + row] *= scale.y;
    result.m[8 + row] *= scale.z;
  }
  result.m[12] = position.x;
  result.m[13] = position.y;
  result.m[14] = position.z;
  result.m[15] = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) { return TRS(offset, Quaternion::Identity(), Vector3::One()); }

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // Expects a unit quaternion; another length would distort the result. For 90 degrees about z, z
  // and w are about 0.7071, so zz = wz = 0.5, r[0] = 0 and r[1] = 1: the x axis turns onto y.
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 result;
  float* r = result.m;
  r[0] = 1.0f - 2.0f * (yy + zz);
  r[1] = 2.0f * (xy + wz);
  r[2] = 2.0f * (xz - wy);
  r[3] = 0.0f;
  r[4] = 2.0f * (xy - wz);
  r[5] = 1.0f - 2.0f * (xx + zz);
  r[6] = 2.0f * (yz + wx);
  r[7] = 0.0f;
  r[8] = 2.0f * (xz + wy);
  r[9] = 2.0f * (yz - wx);
  r[10] = 1.0f - 2.0f * (xx + yy);
  r[11] = 0.0f;
  // The last column was not written and keeps the identity's values, so there is no translation.
  return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) { return TRS(Vector3::Zero(), Quaternion::Identity(), scale); }

Matrix4x4 Matrix4x4::Inverse() const {
  // In double: projection matrices mix large and small terms.
  glm::dmat4 d;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) d[col][row] = (*this)(row, col);
  // Only a determinant of exactly 0 counts as singular; nearly singular matrices are still
  // inverted and can give very large elements.
  if (glm::determinant(d) == 0.0) return Zero();
  glm::dmat4 inverse = glm::inverse(d);
  Matrix4x4 result;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) result(row, col) = static_cast<float>(inverse[col][row]);
  return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 result;
  for (int i = 0; i < 4; ++i) result.SetColumn(i, GetRow(i));
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
  Vector4 v = *this * Vector4(point, 1.0f);
  // Under an affine matrix w is 1 and the divide changes nothing; under Perspective w is the
  // distance in front of the camera.
  return Vector3(v) / v.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
  return MultiplyVector(point) + Vector3(m[12], m[13], m[14]);
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return Vector3(*this * Vector4(v, 0.0f));
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  // The cotangent of half the angle: at 90 degrees f is 1, so a point as high as it is far away
  // lands on the top edge.
  float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad() * 0.5f);
  float depth = zNear - zFar;
  Matrix4x4 result = Zero();
  result(0, 0) = f / aspect;
  result(1, 1) = f;
  // With zNear 1 and zFar 3 this row is (0, 0, -2, -3). At z = -1 clip z is -1 with w 1, at z = -3
  // it is 3 with w 3, so the divide gives -1 and +1.
  result(2, 2) = (zFar + zNear) / depth;
  result(2, 3) = 2.0f * zFar * zNear / depth;
  // Makes w equal to -z, which produces the perspective divide.
  result(3, 2) = -1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 result;
  // Each axis is scaled to a length of 2 and then shifted: for 0..10 the scale is 0.2 and the
  // offset -1, so 10 maps to 1. The bottom row stays that of the identity, so w remains 1.
  result(0, 0) = 2.0f / (right - left);
  result(1, 1) = 2.0f / (top - bottom);
  result(2, 2) = -2.0f / (zFar - zNear);
  result(0, 3) = -(right + left) / (right - left);
  result(1, 3) = -(top + bottom) / (top - bottom);
  result(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return result;
}

Matrix4x4 Matrix4x4::CalculateObliqueProjection(const Matrix4x4& projection, const Vector4& clipPlane) {
  // The camera-space corner of the frustum opposite the plane (on the far
  // plane) stays on the far plane; the third row becomes plane - fourth row,
  // so clip z = -w exactly on the plane.
  auto sign = [](float f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); };
  // Needs an invertible projection: Inverse would otherwise return zero, and the dot product below
  // would be 0 as a divisor.
  Vector4 corner = projection.Inverse() * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
  // Scaled so that plane times corner is 2. The corner's clip w is 1, so the new third row gives
  // it z = 2 - 1 = 1, which is the far plane.
  Vector4 plane = clipPlane * (2.0f / Vector4::Dot(clipPlane, corner));
  Matrix4x4 result = projection;
  for (int col = 0; col < 4; ++col) result(2, col) = plane[col] - result(3, col);
  return result;
}

namespace {

// Row `row` of a times the column (x, y, z, w): Vector4::Dot's sum, in its order.
inline float RowDot(const float* a, int row, float x, float y, float z, float w) {
  return a[row] * x + a[4 + row] * y + a[8 + row] * z + a[12 + row] * w;
}

}  // namespace

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int col = 0; col < 4; ++col) {
    const float* c = &b.m[col * 4];
    // Each result column is a applied to that column of b. Writing to a separate matrix leaves
    // both operands intact while they are still being read.
    for (int row = 0; row < 4; ++row) result.m[col * 4 + row] = RowDot(a.m, row, c[0], c[1], c[2], c[3]);
  }
  return result;
}

Vector4 operator*(const Matrix4x4& matrix, const Vector4& v) {
  return Vector4(RowDot(matrix.m, 0, v.x, v.y, v.z, v.w), RowDot(matrix.m, 1, v.x, v.y, v.z, v.w),
                 RowDot(matrix.m, 2, v.x, v.y, v.z, v.w), RowDot(matrix.m, 3, v.x, v.y, v.z, v.w));
}

}  // namespace engine
