#pragma once
// The arithmetic of the soft slime body, apart from any engine object: every vertex has a rest
// position, a displaced position and a velocity. A press adds velocity to every vertex, away
// from the press point and falling off with the square of the distance; every frame a spring
// pulls each vertex back to rest, damping bleeds the velocity away, and the mesh gets the new
// positions and fresh normals. The deformer behaviours own one of these and the mesh it edits.
//
// Positions are in the body's local space; distances and velocities are in world-scaled units,
// local offsets times the body's x scale (the body is treated as uniformly scaled).
//
// Storage is structure-of-arrays (x, y and z of each quantity in their own runs of floats), sized
// once at initialisation; nothing allocates afterwards.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/NormalRecalculator.h"

namespace slime {

class DeformerCore {
 public:
  // Tuning, set per object in the scene editor.
  float springForce = 20;
  float damping = 5;
  float velocityModified = 0;
  float attenutedReducer = 0;

  // Limits that keep every number finite whatever the tuning or the input. Velocities stay within
  // kMaxSpeed per axis, positions within kMaxReach (local units) outside the rest mesh's bounds;
  // neither is reached by a body that behaves like slime.
  static constexpr float kMaxSpeed = 1e4f;
  static constexpr float kMaxReach = 1e4f;
  static constexpr float kMaxRestCoordinate = 1e6f;  // meshes further out are refused
  static constexpr float kMaxScale = 1e6f;
  static constexpr float kMinScale = 1e-6f;  // smaller x scales count as zero: nothing to integrate
  static constexpr float kMaxPressDistance = 1e9f;  // local units from the body's origin
  // A vertex closer than this to the press point (world-scaled) is not pushed: it has no direction.
  static constexpr float kMinPushDistance = 1e-5f;

  enum class InitResult { Ready, EmptyMesh, BadPositions };
  enum class PressResult { Applied, NotInitialised, BadInput };
  enum class FrameResult { Integrated, ZeroScale, BadInput, NotInitialised, MeshChanged };

  // Takes the rest positions from the body's own mesh instance, which the core then writes every
  // frame; the mesh must outlive the core and keep its vertex count. Allocates; may be called
  // again for another mesh. A refused mesh leaves the core uninitialised.
  InitResult initialise(platform::MeshData& mesh);
  bool isInitialised() const { return mesh_ != nullptr; }

  // A press at worldPoint. worldToLocal is the inverse of the body's full transform; deltaTime is
  // the frame's. Pushes every vertex by attenutedReducer * force / (1 + d^2) * deltaTime along d,
  // d being the world-scaled offset from the press point to the vertex, scaled by the x scale the
  // last frame saw (1 before the first frame). Ignored before initialisation or when an input is
  // not finite.
  PressResult addDeformingForce(platform::Vec3 worldPoint, float force, const platform::Mat4& worldToLocal,
                                float deltaTime);

  // One frame: takes the body's x scale as the uniform scale, springs and damps every vertex
  // (keeping max(0, velocityModified - damping * deltaTime) of each velocity),
  // then writes the positions and normals into the mesh. A zero (below kMinScale) or unusable
  // scale or time step skips the integration; the mesh is still written.
  FrameResult update(float deltaTime, float localScaleX);

  size_t vertexCount() const { return count_; }
  float uniformScale() const { return uniformScale_; }
  platform::Vec3 originalVertex(size_t i) const { return vertexAt(original(), i); }
  platform::Vec3 displacedVertex(size_t i) const { return vertexAt(displaced(), i); }
  platform::Vec3 vertexVelocity(size_t i) const { return vertexAt(velocity(), i); }
  platform::MeshData* deformingMesh() const { return mesh_; }
  // Triangles of the mesh that name a vertex past the last; they get no normals.
  size_t outOfRangeTriangles() const { return normals_.outOfRangeTriangles(); }

 private:
  platform::Vec3 vertexAt(const float* base, size_t i) const {
    return {base[i], base[stride_ + i], base[2 * stride_ + i]};
  }
  // Each is an x run, a y run and a z run, stride_ floats apiece.
  float* original() { return storage_.data(); }
  float* displaced() { return storage_.data() + 3 * stride_; }
  float* velocity() { return storage_.data() + 6 * stride_; }
  const float* original() const { return storage_.data(); }
  const float* displaced() const { return storage_.data() + 3 * stride_; }
  const float* velocity() const { return storage_.data() + 6 * stride_; }
  bool integrate(float deltaTime);
  void writeMesh();

  platform::MeshData* mesh_ = nullptr;
  size_t count_ = 0;
  size_t stride_ = 0;  // count rounded up to whole vector blocks; the padding stays at rest
  float uniformScale_ = 1;
  float positionLimit_ = 0;  // |coordinate| bound of displaced positions
  float speedLimit_ = kMaxSpeed;  // read at run time by the kernels, see springVertices
  std::vector<float> storage_;  // rest positions, displaced positions, velocities
  platform::NormalRecalculator normals_;
};

}  // namespace slime
