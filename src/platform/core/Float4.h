#pragma once
// Four floats in one SIMD register (SSE on x86-64, NEON on ARM), for the few mesh kernels whose
// shuffles the compiler cannot find on its own. Compilers without vector extensions get a plain
// array with the same results, only slower.

#include <cmath>
#include <cstring>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace platform {

// SLIME_FLOAT4_PLAIN forces the plain version (to test it on a machine that has vectors).
#if defined(__GNUC__) && defined(__has_builtin) && !defined(SLIME_FLOAT4_PLAIN)
#if __has_builtin(__builtin_shufflevector)
#define SLIME_FLOAT4_VECTOR 1
#endif
#endif

#if SLIME_FLOAT4_VECTOR
using Float4 = float __attribute__((vector_size(16)));

// Lanes 0-3 pick from a, 4-7 from b.
template <int I0, int I1, int I2, int I3>
inline Float4 shuffle(Float4 a, Float4 b) {
  return __builtin_shufflevector(a, b, I0, I1, I2, I3);
}
inline Float4 splat(float v) { return Float4{v, v, v, v}; }
#else
struct Float4 {
  float lane[4];
  float& operator[](int i) { return lane[i]; }
  float operator[](int i) const { return lane[i]; }
};
inline Float4 operator+(Float4 a, Float4 b) { return {{a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]}}; }
inline Float4 operator-(Float4 a, Float4 b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]}}; }
inline Float4 operator*(Float4 a, Float4 b) { return {{a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]}}; }
inline Float4 operator/(Float4 a, Float4 b) { return {{a[0] / b[0], a[1] / b[1], a[2] / b[2], a[3] / b[3]}}; }
inline Float4& operator+=(Float4& a, Float4 b) { return a = a + b; }
template <int I0, int I1, int I2, int I3>
inline Float4 shuffle(Float4 a, Float4 b) {
  auto pick = [&](int i) { return i < 4 ? a[i] : b[i - 4]; };
  return {{pick(I0), pick(I1), pick(I2), pick(I3)}};
}
inline Float4 splat(float v) { return {{v, v, v, v}}; }
#endif

// Unaligned: the arrays these read come from std::vector.
inline Float4 load4(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store4(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }

// (y, z, x, w): with it a cross product needs two shuffles instead of four.
inline Float4 rotateYZX(Float4 a) { return shuffle<1, 2, 0, 3>(a, a); }

// cross(a, b) with its lanes rotated to (z, x, y, 0) when a and b have w = 0; whoever sums such
// vectors undoes the rotation once at the end.
inline Float4 crossZXY(Float4 a, Float4 b) { return a * rotateYZX(b) - rotateYZX(a) * b; }

// True when every lane is greater than limit (false for a NaN lane).
inline bool allGreater(Float4 v, float limit) {
#if SLIME_FLOAT4_VECTOR && (defined(__SSE__) || defined(__x86_64__))
  return _mm_movemask_ps(_mm_cmpgt_ps(v, splat(limit))) == 0xF;
#else
  return v[0] > limit && v[1] > limit && v[2] > limit && v[3] > limit;
#endif
}

// 1 / sqrt(v) per lane for positive finite v, to about 3e-7 relative: the hardware estimate
// refined by Newton steps, several times cheaper than a square root and a division.
inline Float4 inverseSqrt(Float4 v) {
#if SLIME_FLOAT4_VECTOR && (defined(__SSE__) || defined(__x86_64__))
  const Float4 y = _mm_rsqrt_ps(v);
  return y * (splat(1.5f) - splat(0.5f) * v * y * y);
#elif SLIME_FLOAT4_VECTOR && defined(__ARM_NEON)
  float32x4_t y = vrsqrteq_f32(v);
  y = vmulq_f32(y, vrsqrtsq_f32(vmulq_f32(v, y), y));
  y = vmulq_f32(y, vrsqrtsq_f32(vmulq_f32(v, y), y));
  return y;
#else
  Float4 r;
  for (int i = 0; i < 4; ++i) r[i] = 1.0f / std::sqrt(v[i]);
  return r;
#endif
}

}  // namespace platform
