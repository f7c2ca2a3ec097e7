/*
 * Angle, quaternion and 4x4 matrix arithmetic. Matrices act on column vectors, so in a product the
 * right-hand one applies first, and translation sits in m[12] to m[14]. The builders rely on a
 * default Mat4 being the identity and write only the entries that differ. Rotations use the order
 * Ry Rx Rz, and the quaternion formulas expect unit length.
 */
#include "platform/core/Math.h"

namespace platform {

float repeatAngle(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and the next step makes it 270.
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which would fall outside the range 0
  // up to but not including 360.
  if (r >= 360.0f) r -= 360.0f;
  return r + 0.0f;  // no negative zero
}

// The shortest signed turn, above -180 and up to 180: from 350 to 10 gives 20, from 10 to 350
// gives -20, and a half turn gives 180.
float deltaAngle(float from, float to) {
  float d = repeatAngle(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

Vec3 Quat::eulerAngles() const {
  // For R = Ry Rx Rz: R[1][2] = -sin(x).
  float r12 = 2 * (y * z - w * x);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  float sx = std::clamp(-r12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Beyond about 89.2 degrees of pitch cos x is nearly zero, and both atan2 calls below would work
  // on noise.
  if (std::fabs(sx) < 0.9999f) {
    ex = std::asin(sx);
    // R[0][2] = cos x sin y, R[2][2] = cos x cos y
    float r02 = 2 * (x * z + w * y);
    float r22 = 1 - 2 * (x * x + y * y);
    ey = std::atan2(r02, r22);
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z
    float r10 = 2 * (x * y + w * z);
    float r11 = 1 - 2 * (x * x + z * z);
    ez = std::atan2(r10, r11);
  } else {
    // Gimbal lock: put everything into y.
    ex = sx > 0 ? kPi / 2 : -kPi / 2;
    // With z fixed at 0, R[2][0] is -sin y and R[0][0] is cos y, neither depending on x.
    float r20 = 2 * (x * z - w * y);
    float r00 = 1 - 2 * (y * y + z * z);
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  return {repeatAngle(ex * kRad2Deg), repeatAngle(ey * kRad2Deg), repeatAngle(ez * kRad2Deg)};
}

Quat slerp(Quat a, Quat b, float t) {
  float d = dot(a, b);
  // q and -q are the same rotation; flipping one of them makes the blend take the shorter way
  // round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) approaches zero and the division below loses precision, so
  // blend linearly and restore unit length.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  // The weights follow the arc: at 90 degrees between the quaternions and t = 0.5, both are about
  // 0.707. t is not clamped here.
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. A dot of
  // 0.707 is a half angle of 45 degrees, so the result is 90.
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
  return r;
}

Mat4 Mat4::scaling(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x; r.m[5] = s.y; r.m[10] = s.z;
  return r;
}

Mat4 Mat4::rotation(Quat q) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = 1 - 2 * (yy + zz); r.at(0, 1) = 2 * (xy - wz);     r.at(0, 2) = 2 * (xz + wy);
  r.at(1, 0) = 2 * (xy + wz);     r.at(1, 1) = 1 - 2 * (xx + zz); r.at(1, 2) = 2 * (yz - wx);
  r.at(2, 0) = 2 * (xz - wy);     r.at(2, 1) = 2 * (yz + wx);     r.at(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = rotation(q);
  for (int row = 0; row < 3; ++row) {
    // Scaling the columns puts the scale before the rotation, the same as translation * rotation *
    // scaling without two full products.
    r.at(row, 0) *= s.x; r.at(row, 1) *= s.y; r.at(row, 2) *= s.z;
  }
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
  return r;
}

// Looks along +z. The last row copies z into w, so the later divide maps depth n to -1 and f to 1:
// with n = 1 and f = 3, z = 3 gives 2 * 3 - 3 = 3, over w = 3. n and f must differ, and aspect
// must not be zero.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float ty = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  r.at(0, 0) = ty / aspect;
  r.at(1, 1) = ty;
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  r.at(3, 2) = 1;
  r.at(3, 3) = 0;
  return r;
}

// Depth n to f maps linearly to -1 to 1 and w stays 1, so size does not change with distance.
// halfHeight is half the visible height.
Mat4 Mat4::orthographic(float halfHeight, float aspect, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 1.0f / (halfHeight * aspect);
  r.at(1, 1) = 1.0f / halfHeight;
  r.at(2, 2) = 2.0f / (f - n);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
      r.at(rr, c) = s;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
  Vec4 r = *this * Vec4{p, 1};
  // A point with w = 0 has no finite projection; it is returned undivided instead of as
  // infinities.
  float w = r.w != 0 ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Skips the last row and the divide, so it matches multiplyPoint only when that row is (0, 0, 0,
// 1), as trs() builds it, and not for a perspective matrix.
Vec3 Mat4::multiplyPoint3x4(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// For directions and offsets: translation is left out, but scale still changes the length.
Vec3 Mat4::multiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::transposed() const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) r.at(rr, c) = at(c, rr);
  return r;
}

Mat4 Mat4::inverse() const {
  const float* a = m;
  float inv[16];
  // Signed 3x3 cofactors, already placed in transposed order, so dividing them by the determinant
  // gives the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant along a[0] to a[3], reusing four cofactors from above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix that cannot be inverted, such as one with a zero scale, gives the default matrix. The
  // test is exact because small determinants can be valid: a uniform scale of 0.001 has one of
  // about 1e-9.
  if (det == 0) return r;
  float id = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
  return r;
}

}  // namespace platform
