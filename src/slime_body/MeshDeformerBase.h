#pragma once
// The soft slime body: every vertex of the object's own mesh springs back to where it rests after
// a press pushes it (DeformerCore does the arithmetic). The three deformer types are this one
// behaviour under three names, because each touch input looks up exactly one of them on what
// it hits, and a scene picks the input that drives a body by the type it attaches.
//
// The mesh is this object's own instance from its MeshFilter, read when the behaviour first
// starts (so a body that starts disabled waits for its first enable). Every frame while enabled
// the vertices are integrated, written into the mesh with fresh normals, and the mesh is marked
// for upload. Disabled, the body keeps its dent and its velocities; presses meanwhile add up and
// take effect once it is enabled again. A zero x scale skips that frame's integration.

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "slime_body/DeformerCore.h"

class MeshDeformerBase : public platform::Behaviour {
 public:
  float springForce = 20;
  float damping = 5;
  // Share of the velocity kept each frame before damping is taken off, and the strength of a
  // press. Left at the zero a scene editor would leave them, a body ignores every press (and
  // with presses but no retention it would not spring back), so both start at 1: the plain
  // damped spring.
  float velocityModified = 1;
  float attenutedReducer = 1;

  static void describe(platform::TypeBuilder<MeshDeformerBase>& t);

  // A press at a world point, pushing every vertex away from it. Ignored until the body has
  // read its mesh.
  void AddDeformingForce(platform::Vec3 point, float force);

  bool initialised() const { return core_.isInitialised(); }
  const slime::DeformerCore& core() const { return core_; }
  // How far the vertex furthest from its rest position has gone (local units).
  float largestDisplacement() const;

  void start() override;
  void update() override;
  void dump(nlohmann::json& out) const override;

 protected:
  MeshDeformerBase() = default;

 private:
  void passTuning();
  void warnOnce(const std::string& problem);

  slime::DeformerCore core_;
  bool warned_ = false;
};
