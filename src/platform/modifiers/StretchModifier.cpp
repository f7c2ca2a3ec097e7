/*
 * Keeps a copy of the mesh's undeformed positions and computes every stretched shape from that
 * copy, so changes of amount never add up. Binding finds the mesh and records the rest positions
 * and their bounds; applying maps each rest point and then rebuilds the normals. Binding has to
 * succeed before anything is applied.
 */
#include "platform/modifiers/StretchModifier.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshFilter.h"

namespace platform {

namespace {

int axisIndex(StretchAxis axis) { return static_cast<int>(axis); }

}  // namespace

void StretchModifier::describe(TypeBuilder<StretchModifier>& t) {
  t.enumField("axis", &StretchModifier::axis, {"X", "Y", "Z"})
      .field("amplification", &StretchModifier::amplification)
      .field("anchor", &StretchModifier::anchor)
      .field("bulge", &StretchModifier::bulge)
      .field("minimumLength", &StretchModifier::minimumLength,
             [](float v) { return v > 0 ? std::string() : std::string("must be positive"); })
      .field("amount", &StretchModifier::amount_);
}

void StretchModifier::awake() {
  if (bind()) apply();
}

void StretchModifier::setAmount(float amount) {
  if (!std::isfinite(amount)) {
    Log::warning("StretchModifier on \"" + gameObject().name() + "\": refused an amount that is not a number");
    return;
  }
  // The same amount is skipped only once a mesh is bound. Without one, each call tries to bind
  // again, so a mesh that arrives late is picked up.
  if (amount == amount_ && mesh_) return;
  amount_ = amount;
  if (mesh_ || bind()) apply();
}

float StretchModifier::lengthFactor() const {
  // With amplification 0.25, an amount of 2 gives 1.5; an amount of -4 gives 0 and is raised to
  // minimumLength.
  const float factor = 1 + amplification * amount_;
  return std::isfinite(factor) ? std::max(minimumLength, factor) : 1.0f;
}

Vec3 StretchModifier::stretchedPoint(Vec3 rest) const {
  const int a = axisIndex(axis);
  const float low = restMin_[a], extent = restMax_[a] - restMin_[a];
  const float pivot = low + std::clamp(anchor, 0.0f, 1.0f) * extent;
  const float length = lengthFactor();
  // Along the axis: the share of the way from the low end, for the girth profile.
  const float along = extent > 1e-6f ? (rest[a] - low) / extent : 0.5f;
  const float profile = std::sin(std::numbers::pi_v<float> * std::clamp(along, 0.0f, 1.0f));
  // At length 4 and bulge 1 the middle gets girth 1 + (0.5 - 1) = 0.5: a quarter of the
  // cross-section at four times the length. At the ends the profile is 0 and the girth stays 1.
  const float girth = 1 + bulge * (1 / std::sqrt(length) - 1) * profile;
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    if (i == a) {
      out[i] = pivot + (rest[i] - pivot) * length;
    } else {
      const float centre = (restMin_[i] + restMax_[i]) / 2;
      out[i] = centre + (rest[i] - centre) * girth;
    }
  }
  return out;
}

MeshData* StretchModifier::editableMesh() {
  if (MeshFilter* filter = getComponent<MeshFilter>()) return filter->mesh();
  SkinnedMeshRenderer* skin = getComponent<SkinnedMeshRenderer>();
  if (!skin || !skin->mesh) return nullptr;
  // The renderer draws a copy of its own from now on; its blend weights carry over.
  std::vector<float> weights = skin->blendShapeWeights();
  ownCopy_ = std::make_shared<MeshData>(*skin->mesh.mesh);
  skin->setMesh(ownCopy_, skin->mesh.name);
  for (size_t i = 0; i < weights.size(); ++i) skin->setBlendShapeWeight(static_cast<int>(i), weights[i]);
  return ownCopy_.get();
}

bool StretchModifier::bind() {
  MeshData* mesh = editableMesh();
  if (!mesh || mesh->positions.empty()) {
    if (!warned_) Log::warning("StretchModifier on \"" + gameObject().name() + "\" has no mesh to stretch");
    warned_ = true;
    return false;
  }
  // Taken before the first apply; a later copy would treat a stretched shape as the rest shape.
  rest_ = mesh->positions;
  restMin_ = restMax_ = rest_.front();
  for (Vec3 p : rest_)
    for (int i = 0; i < 3; ++i) {
      restMin_[i] = std::min(restMin_[i], p[i]);
      restMax_[i] = std::max(restMax_[i], p[i]);
    }
  mesh_ = mesh;
  return true;
}

void StretchModifier::apply() {
  if (mesh_->positions.size() != rest_.size()) return;  // someone replaced the mesh under us
  for (size_t i = 0; i < rest_.size(); ++i) mesh_->positions[i] = stretchedPoint(rest_[i]);
  normals_.recalculate(*mesh_);
}

void StretchModifier::dump(nlohmann::json& out) const { out["stretch"] = amount_; }

REGISTER_TYPE(StretchModifier);

}  // namespace platform
