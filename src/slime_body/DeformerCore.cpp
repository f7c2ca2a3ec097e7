#include "slime_body/DeformerCore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/DenormalFlushScope.h"
#include "platform/core/Float4.h"

namespace slime {

using platform::Float4;
using platform::Mat4;
using platform::MeshData;
using platform::Vec3;

namespace {

// Loops run over whole blocks so the vectoriser needs no scalar remainder.
constexpr size_t kBlock = 8;
constexpr float kMaxCoefficient = 1e30f;

size_t roundUpToBlock(size_t n) { return (n + kBlock - 1) / kBlock * kBlock; }

bool allFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

float largestAbsCoordinate(const std::vector<Vec3>& positions) {
  float largest = 0;
  for (const Vec3& p : positions) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  return largest;
}

// One press, for every vertex: d = (x - p) * scale; v += unit(d) * push / (1 + |d|^2), folded into
// one coefficient per vertex, d * push / ((1 + |d|^2) |d|). Vertices nearer than
// kMinPushDistance get nothing. (Each run is its own restrict parameter: the vectoriser ignores
// restrict on local pointers and would otherwise check for overlap at run time.)
void pushVertices(size_t blocks, const float* __restrict x, const float* __restrict y, const float* __restrict z,
                  float* __restrict vx, float* __restrict vy, float* __restrict vz, Vec3 point, float scale,
                  float push, float speedLimit) {
  constexpr float kMinDistance = DeformerCore::kMinPushDistance;
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) {
    const float dx = (x[i] - point.x) * scale, dy = (y[i] - point.y) * scale, dz = (z[i] - point.z) * scale;
    const float squared = dx * dx + dy * dy + dz * dz;
    const float length = std::sqrt(squared);
    const float numerator = length > kMinDistance ? push : 0.0f;
    const float coefficient = numerator / ((1.0f + squared) * std::max(length, kMinDistance));
    vx[i] = std::min(speedLimit, std::max(-speedLimit, vx[i] + dx * coefficient));
    vy[i] = std::min(speedLimit, std::max(-speedLimit, vy[i] + dy * coefficient));
    vz[i] = std::min(speedLimit, std::max(-speedLimit, vz[i] + dz * coefficient));
  }
}

// The spring step for every coordinate, x, y and z alike, in the order of the plain formulas (so
// it rounds exactly as they do):
//   v = (v - (x - rest) * scale * springForce * dt) * max(0, velocityModified - damping * dt)
//   x = x + v * (dt / scale)
// with both held inside their limits. (The limits arrive as run-time values: given a compile-time
// bound GCC turns the clamps into compare-and-select sequences instead of min and max.)
void springVertices(size_t blocks, const float* __restrict rest, float* __restrict x, float* __restrict v,
                    float scale, float springForce, float deltaTime, float retention, float positionStep,
                    float speedLimit, float positionLimit) {
  const size_t n = blocks * kBlock;
  for (size_t i = 0; i < n; ++i) {
    float speed = (v[i] - (x[i] - rest[i]) * scale * springForce * deltaTime) * retention;
    speed = std::min(speedLimit, std::max(-speedLimit, speed));
    v[i] = speed;
    x[i] = std::min(positionLimit, std::max(-positionLimit, x[i] + speed * positionStep));
  }
}

// Four vertices from the x, y and z runs to (x, y, z, 0) each.
struct FourVertices {
  Float4 v0, v1, v2, v3;
};
inline FourVertices interleave(const float* x, const float* y, const float* z) {
  const Float4 xs = platform::load4(x), ys = platform::load4(y), zs = platform::load4(z);
  const Float4 zero = platform::splat(0.0f);
  const Float4 xy01 = platform::shuffle<0, 4, 1, 5>(xs, ys), xy23 = platform::shuffle<2, 6, 3, 7>(xs, ys);
  const Float4 z01 = platform::shuffle<0, 4, 1, 5>(zs, zero), z23 = platform::shuffle<2, 6, 3, 7>(zs, zero);
  return {platform::shuffle<0, 1, 4, 5>(xy01, z01), platform::shuffle<2, 3, 6, 7>(xy01, z01),
          platform::shuffle<0, 1, 4, 5>(xy23, z23), platform::shuffle<2, 3, 6, 7>(xy23, z23)};
}

}  // namespace

DeformerCore::InitResult DeformerCore::initialise(MeshData& mesh) {
  mesh_ = nullptr;
  const std::vector<Vec3>& rest = mesh.positions;
  if (rest.empty()) return InitResult::EmptyMesh;
  if (!std::all_of(rest.begin(), rest.end(), [](Vec3 p) { return platform::isFinite(p); }))
    return InitResult::BadPositions;
  const float largest = largestAbsCoordinate(rest);
  if (largest > kMaxRestCoordinate) return InitResult::BadPositions;

  count_ = rest.size();
  stride_ = roundUpToBlock(count_);
  positionLimit_ = largest + kMaxReach;
  storage_.assign(9 * stride_, 0.0f);
  float* o = original();
  float* x = displaced();
  for (size_t i = 0; i < count_; ++i) {
    o[i] = x[i] = rest[i].x;
    o[stride_ + i] = x[stride_ + i] = rest[i].y;
    o[2 * stride_ + i] = x[2 * stride_ + i] = rest[i].z;
  }
  // Sized now so that no frame allocates.
  if (mesh.normals.size() != count_) mesh.normals.resize(count_, Vec3{0, 1, 0});
  normals_.prepare(mesh);
  mesh_ = &mesh;
  return InitResult::Ready;
}

DeformerCore::PressResult DeformerCore::addDeformingForce(Vec3 worldPoint, float force, const Mat4& worldToLocal,
                                                          float deltaTime) {
  if (!isInitialised()) return PressResult::NotInitialised;
  if (!platform::isFinite(worldPoint) || !allFinite({force, deltaTime, attenutedReducer}) || deltaTime < 0)
    return PressResult::BadInput;
  const Vec3 local = worldToLocal.multiplyPoint3x4(worldPoint);
  const float push = attenutedReducer * force * deltaTime;
  if (!platform::isFinite(local) || std::max({std::fabs(local.x), std::fabs(local.y), std::fabs(local.z)}) >
                                         kMaxPressDistance)
    return PressResult::BadInput;
  if (!std::isfinite(push) || std::fabs(push) > kMaxCoefficient) return PressResult::BadInput;

  platform::DenormalFlushScope flush;
  const size_t s = stride_;
  const float* x = displaced();
  float* v = velocity();
  pushVertices(s / kBlock, x, x + s, x + 2 * s, v, v + s, v + 2 * s, local, uniformScale_, push, speedLimit_);
  return PressResult::Applied;
}

// The per-vertex products are bounded by bounding their scalar factors here: with these in range
// and the state inside its limits, nothing in springVertices can overflow into inf * 0.
bool DeformerCore::integrate(float deltaTime) {
  const float scaledStiffness = uniformScale_ * springForce;
  // A share of the velocity kept cannot be below none: a negative factor would turn the spring
  // into a push away from rest, and one press would creep outward for ever (velocityModified 0,
  // or a frame longer than 1 / damping).
  const float retention = std::max(0.0f, velocityModified - damping * deltaTime);
  const float positionStep = deltaTime / uniformScale_;
  if (!allFinite({scaledStiffness * deltaTime, retention, positionStep}) ||
      std::fabs(scaledStiffness) > kMaxCoefficient || std::fabs(scaledStiffness * deltaTime) > kMaxCoefficient ||
      std::fabs(positionStep) > kMaxCoefficient)
    return false;
  springVertices(3 * stride_ / kBlock, original(), displaced(), velocity(), uniformScale_, springForce, deltaTime,
                 retention, positionStep, speedLimit_, positionLimit_);
  return true;
}

// Positions into the normal recalculator's slots and into the mesh, four vertices at a time;
// each mesh vertex is one 16-byte store whose spare lane the next vertex overwrites.
void DeformerCore::writeMesh() {
  constexpr size_t kSlot = platform::NormalRecalculator::kSlotStride;
  float* __restrict slots = normals_.positionSlots();
  float* __restrict out = &mesh_->positions.data()->x;
  const float* x = displaced();
  const float* y = x + stride_;
  const float* z = y + stride_;
  const size_t lastWhole = (count_ - 1) / 4;  // the block holding the last vertex is finished by hand
  for (size_t b = 0; b < lastWhole; ++b) {
    const size_t i = 4 * b;
    const FourVertices four = interleave(x + i, y + i, z + i);
    platform::store4(slots + i * kSlot, four.v0);
    platform::store4(slots + (i + 1) * kSlot, four.v1);
    platform::store4(slots + (i + 2) * kSlot, four.v2);
    platform::store4(slots + (i + 3) * kSlot, four.v3);
    platform::store4(out + 3 * i, four.v0);
    platform::store4(out + 3 * i + 3, four.v1);
    platform::store4(out + 3 * i + 6, four.v2);
    platform::store4(out + 3 * i + 9, four.v3);
  }
  for (size_t i = 4 * lastWhole; i < count_; ++i) {
    float* slot = slots + i * kSlot;
    slot[0] = x[i];
    slot[1] = y[i];
    slot[2] = z[i];
    mesh_->positions[i] = {x[i], y[i], z[i]};
  }
}

DeformerCore::FrameResult DeformerCore::update(float deltaTime, float localScaleX) {
  if (!isInitialised()) return FrameResult::NotInitialised;
  if (mesh_->positions.size() != count_) return FrameResult::MeshChanged;

  platform::DenormalFlushScope flush;
  FrameResult result = FrameResult::Integrated;
  if (!allFinite({deltaTime, localScaleX, springForce, damping, velocityModified}) || deltaTime < 0 ||
      std::fabs(localScaleX) > kMaxScale) {
    result = FrameResult::BadInput;
  } else {
    uniformScale_ = localScaleX;
    if (std::fabs(uniformScale_) < kMinScale)
      result = FrameResult::ZeroScale;
    else if (!integrate(deltaTime))
      result = FrameResult::BadInput;
  }
  normals_.prepare(*mesh_);
  writeMesh();
  normals_.writeNormals(*mesh_);
  return result;
}

}  // namespace slime
