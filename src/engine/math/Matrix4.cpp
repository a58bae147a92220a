/*
 * Builds, combines, applies and inverts affine transforms. The first three columns hold the images
 * of the x, y and z axes and the fourth the translation; the functions for points and vectors and
 * the inverse rely on a bottom row of 0, 0, 0, 1 and never read it.
 */
#include "engine/math/Matrix4.h"

namespace lv::engine {

Matrix4 Matrix4::TRS(Vector3 translation, const Quaternion& rotation, Vector3 scale) {
  const Quaternion q = rotation.Normalized();
  // Each column is a rotated unit axis times its scale: a quarter turn about z with scale.x = 2
  // makes the first column (0, 2, 0).
  const Vector3 cx = q.Rotate({1, 0, 0}) * scale.x;
  const Vector3 cy = q.Rotate({0, 1, 0}) * scale.y;
  const Vector3 cz = q.Rotate({0, 0, 1}) * scale.z;
  Matrix4 r;
  r.m[0] = {cx.x, cx.y, cx.z, 0};
  r.m[1] = {cy.x, cy.y, cy.z, 0};
  r.m[2] = {cz.x, cz.y, cz.z, 0};
  r.m[3] = {translation.x, translation.y, translation.z, 1};
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        // Row of this matrix times column of o, so the product applies o first and this matrix
        // second.
        sum += m[k][row] * o.m[c][k];
      }
      r.m[c][row] = sum;
    }
  }
  return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the fourth column, so directions and offsets turn and scale but do not move.
Vector3 Matrix4::TransformVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

float Matrix4::Determinant() const {
  // The linear part's determinant (the matrix is affine).
  return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
         m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
         m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
}

Matrix4 Matrix4::InverseAffine() const {
  const float det = Determinant();
  Matrix4 r;
  if (det == 0.0f) {
    // With a zero determinant the result is the identity that r starts as, which avoids the
    // division below.
    return r;
  }
  const float inv = 1.0f / det;
  // Inverse of the 3x3 linear part (adjugate over determinant), in column-major terms.
  auto a = [this](int row, int col) { return m[col][row]; };
  float b[3][3];
  b[0][0] = (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * inv;
  b[0][1] = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * inv;
  b[0][2] = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inv;
  b[1][0] = (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) * inv;
  b[1][1] = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inv;
  b[1][2] = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * inv;
  b[2][0] = (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * inv;
  b[2][1] = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * inv;
  b[2][2] = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inv;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      r.m[col][row] = b[row][col];
    }
  }
  const Vector3 t = Translation();
  for (int row = 0; row < 3; ++row) {
    // Undoing p = A * x + t gives x = A^-1 * p - A^-1 * t, hence the minus. With scale 2 and a
    // move of 6 along x, the inverse scales by 0.5 and moves by -3, taking 8 back to 1.
    r.m[3][row] = -(b[row][0] * t.x + b[row][1] * t.y + b[row][2] * t.z);
  }
  return r;
}

}  // namespace lv::engine
