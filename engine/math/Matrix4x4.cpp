#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

int Matrix4x4::Index(int row, int col) {
  if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Matrix4x4 index out of range");
  return col * 4 + row;
}

Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 result;
  for (float& value : result.m) value = 0.0f;
  return result;
}

Vector4 Matrix4x4::GetColumn(int index) const {
  return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

Vector4 Matrix4x4::GetRow(int index) const {
  return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 result = Rotate(rotation);
  for (int row = 0; row < 3; ++row) {
    result(row, 0) *= scale.x;
    result(row, 1) *= scale.y;
    result(row, 2) *= scale.z;
  }
  result.SetColumn(3, Vector4(position, 1.0f));
  return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) { return TRS(offset, Quaternion::Identity(), Vector3::One()); }

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 result;
  result.SetColumn(0, {1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f});
  result.SetColumn(1, {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f});
  result.SetColumn(2, {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f});
  return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) { return TRS(Vector3::Zero(), Quaternion::Identity(), scale); }

Matrix4x4 Matrix4x4::Inverse() const {
  // In double: projection matrices mix large and small terms.
  glm::dmat4 d;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) d[col][row] = (*this)(row, col);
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
  return Vector3(v) / v.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
  return MultiplyVector(point) + Vector3(GetColumn(3));
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return Vector3(*this * Vector4(v, 0.0f));
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad() * 0.5f);
  float depth = zNear - zFar;
  Matrix4x4 result = Zero();
  result(0, 0) = f / aspect;
  result(1, 1) = f;
  result(2, 2) = (zFar + zNear) / depth;
  result(2, 3) = 2.0f * zFar * zNear / depth;
  result(3, 2) = -1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 result;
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
  Vector4 corner = projection.Inverse() * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
  Vector4 plane = clipPlane * (2.0f / Vector4::Dot(clipPlane, corner));
  Matrix4x4 result = projection;
  for (int col = 0; col < 4; ++col) result(2, col) = plane[col] - result(3, col);
  return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int col = 0; col < 4; ++col) result.SetColumn(col, a * b.GetColumn(col));
  return result;
}

Vector4 operator*(const Matrix4x4& matrix, const Vector4& v) {
  return Vector4(Vector4::Dot(matrix.GetRow(0), v), Vector4::Dot(matrix.GetRow(1), v), Vector4::Dot(matrix.GetRow(2), v),
                 Vector4::Dot(matrix.GetRow(3), v));
}

}  // namespace engine
