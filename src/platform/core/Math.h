/*
 * Gives the engine its arithmetic on vectors, colours, quaternions and matrices as plain values
 * that callers copy and combine. A rotation usually begins as degrees, becomes a half-angle
 * quaternion in angleAxis() or euler(), and then turns a Vec3 through operator* or joins another
 * rotation. In a quaternion product the right-hand factor acts first, and the euler order rests on
 * that. The normalized() methods return a fixed fallback for near-zero input, so callers get no
 * division by a vanishing length.
 */
#pragma once
// Small value types for positions, rotations and colours.
// World space is left-handed: x right, y up, z forward (into the screen); cameras look along +z.
// Euler angles are degrees, applied z first, then x, then y (the order the game's data was authored in).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares the components exactly, so two results that differ by a rounding step are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root: (3, 4) gives 25, so compare it with a squared limit.
  float sqrLength() const { return x * x + y * y; }
  // A length of 1e-5 or less gives exact zero, so a finite result is either about one unit long or
  // zero, and callers can test for the latter.
  Vec2 normalized() const { float l = length(); return l > 1e-5f ? *this / l : Vec2{}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands on the z = 0 plane.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // There is no range check: 0 is x, 1 is y, and any other index reads or writes z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  // Transform::lookAt() relies on the exact zero returned here to notice a target at its own
  // position or a view along the up vector.
  Vec3 normalized() const { float l = length(); return l > 1e-5f ? *this / l : Vec3{}; }
  constexpr Vec2 xy() const { return {x, y}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: cross(up, forward) is right, while cross(forward, up)
// is -right.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped: values outside 0..1 run past the ends, so from 10 to 20 with t = 1.5 gives 25.
// Pass t through clamp01() to stay between them.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and comes back unchanged.
constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vec4&) const = default;
};

// Linear colour with straight alpha, components 0..1.
struct Color {
  // A default colour is opaque white, unlike the vectors, which start at zero.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Alpha is blended like the other channels, so halfway from white() to clear() is (0.5, 0.5, 0.5,
// 0.5), darker as well as fainter. To fade without darkening, use withAlpha(0) of the same colour
// as the end.
constexpr Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

struct Quat {
  // w = 1 makes the default the identity rotation; with all four at zero it would not be a
  // rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {}; }
  // The axis may have any length above the normalizing cut-off. The quaternion stores half the
  // angle because operator* on a vector applies it twice: 90 degrees about up gives about (0,
  // 0.707, 0, 0.707).
  static Quat angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // z, then x, then y.
  static Quat euler(Vec3 deg) {
    // Read the product from right to left: the z turn acts on the vector first and the y turn
    // last. Swapping factors changes the pose for any input that turns about more than one axis.
    return angleAxis(deg.y, Vec3::up()) * angleAxis(deg.x, Vec3::right()) * angleAxis(deg.z, Vec3::forward());
  }
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

  // Not commutative: (a * b) * v equals a * (b * v), so b turns the vector first.
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates with two cross products instead of building a matrix; the quaternion must have unit
  // length. For 90 degrees about up and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0)
  // and cross(u, t) adds (0, 0, -1), which leaves (1, 0, 0): forward turns to right.
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  // Negating the vector part reverses the turn. The general inverse also divides by the squared
  // length, which is 1 here and so is left out.
  constexpr Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Falls back to identity, so a zero quaternion becomes "no rotation" rather than NaN.
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  // Degrees in 0..360, the inverse of euler() for the z-x-y order.
  Vec3 eulerAngles() const;
};

// For unit quaternions both 1 and -1 mean the same orientation, since q and -q rotate alike.
constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
Quat slerp(Quat a, Quat b, float t);
float angleBetween(Quat a, Quat b);  // degrees
float repeatAngle(float degrees);    // into 0..360
float deltaAngle(float from, float to);  // shortest signed difference, -180..180

// Column-major 4x4 matrix (m[col*4+row]).
struct Mat4 {
  // Each run of four values is one column, so the literal looks transposed when read as rows.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 identity() { return {}; }
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 translation(Vec3 t);
  static Mat4 scaling(Vec3 s);
  static Mat4 rotation(Quat q);
  // Left-handed perspective: view-space +z in front, depth to GL's -1..1.
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ);
  // Row comes first in the call although columns are stored together: at(1, 3) is m[13], the y
  // translation. Indexes are not checked.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 multiplyPoint(Vec3 p) const;   // with perspective divide
  Vec3 multiplyPoint3x4(Vec3 p) const;
  Vec3 multiplyVector(Vec3 v) const;
  Vec3 translationPart() const { return {m[12], m[13], m[14]}; }  // where the origin goes
  Mat4 inverse() const;
  Mat4 transposed() const;
};

}  // namespace platform
