/*
 * Connects a scene object to its DeformerCore: start hands over the mesh, presses add velocity,
 * and update integrates it using the object's scale and the frame time. The tuning fields are
 * copied into the core before each of these uses, so a value changed at run time counts from the
 * next press or frame.
 */
#include "slime_body/MeshDeformerBase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/time/Time.h"

using platform::Time;
using platform::Vec3;
using slime::DeformerCore;

void MeshDeformerBase::describe(platform::TypeBuilder<MeshDeformerBase>& t) {
  t.field("springForce", &MeshDeformerBase::springForce)
      .field("damping", &MeshDeformerBase::damping)
      .field("velocityModified", &MeshDeformerBase::velocityModified)
      .field("attenutedReducer", &MeshDeformerBase::attenutedReducer);
}

void MeshDeformerBase::warnOnce(const std::string& problem) {
  // One flag covers every problem, so just the first is logged; without it a replaced mesh could
  // repeat its warning every frame.
  if (warned_) return;
  warned_ = true;
  platform::Log::warning(typeName() + " on \"" + gameObject().name() + "\" " + problem + "; it does nothing");
}

void MeshDeformerBase::start() {
  platform::MeshFilter* filter = getComponent<platform::MeshFilter>();
  platform::MeshData* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) {
    warnOnce("has no mesh to deform");
    return;
  }
  passTuning();
  switch (core_.initialise(*mesh)) {
    case DeformerCore::InitResult::Ready: break;
    case DeformerCore::InitResult::EmptyMesh: warnOnce("has a mesh without vertices"); break;
    case DeformerCore::InitResult::BadPositions: warnOnce("has a mesh with vertices it cannot move"); break;
  }
}

void MeshDeformerBase::passTuning() {
  core_.springForce = springForce;
  core_.damping = damping;
  core_.velocityModified = velocityModified;
  core_.attenutedReducer = attenutedReducer;
}

void MeshDeformerBase::AddDeformingForce(Vec3 point, float force) {
  passTuning();
  // The matrix is read at each press because the body may have moved or turned since the last one.
  core_.addDeformingForce(point, force, transform().worldToLocalMatrix(), Time::deltaTime());
}

void MeshDeformerBase::update() {
  passTuning();
  // An uninitialised core needs no message here, since start has already logged the cause.
  if (core_.update(Time::deltaTime(), transform().localScale().x) == DeformerCore::FrameResult::MeshChanged)
    warnOnce("found its mesh replaced under it");
}

float MeshDeformerBase::largestDisplacement() const {
  float largest = 0;
  // An offset of (0.3, 0.4, 0) counts as 0.5; before the mesh is read there are no vertices and
  // the result is 0.
  for (size_t i = 0; i < core_.vertexCount(); ++i)
    largest = std::max(largest, (core_.displacedVertex(i) - core_.originalVertex(i)).length());
  return largest;
}

void MeshDeformerBase::dump(nlohmann::json& out) const { out["deformation"] = largestDisplacement(); }
