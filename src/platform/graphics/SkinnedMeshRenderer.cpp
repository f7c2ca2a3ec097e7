/*
 * Keeps a skinned mesh's blend shape weights in step with its mesh, so weights_ holds one entry
 * from 0 to 100 per shape. Loaded weights are checked by the field's validator and fitted in
 * awake(); setMesh() and setBlendShapeWeight() fit them again. Enabling and disabling moves the
 * renderer on and off its LiveList.
 */
#include "platform/graphics/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/graphics/LiveList.h"
#include "platform/mesh/MeshReleaseQueue.h"

namespace platform {

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.inherit<Renderer>()
      .field("mesh", &SkinnedMeshRenderer::mesh)
      .field("bones", &SkinnedMeshRenderer::bones)
      .field("rootBone", &SkinnedMeshRenderer::rootBone)
      // The weights the object starts with (a shape half applied in the scene as it was made).
      .field("blendShapeWeights", &SkinnedMeshRenderer::weights_, [](const std::vector<float>& weights) {
        // The test is negated so that NaN, which fails every comparison, is rejected too.
        for (float w : weights)
          if (!(w >= 0 && w <= 100)) return std::string("weights must be numbers from 0 to 100");
        return std::string();
      });
}

void SkinnedMeshRenderer::awake() { fitWeights(); }
void SkinnedMeshRenderer::onEnable() { LiveList<SkinnedMeshRenderer>::add(this); }
void SkinnedMeshRenderer::onDisable() {
  LiveList<SkinnedMeshRenderer>::remove(this);
  // Its deformed copy goes with it; a renderer made later at this address starts afresh.
  MeshReleaseQueue::instanceGone(reinterpret_cast<uintptr_t>(this));
}

// Missing weights become 0 and surplus ones are dropped: two weights on a three-shape mesh gain a
// third of 0.
void SkinnedMeshRenderer::fitWeights() { weights_.resize(static_cast<size_t>(blendShapeCount()), 0.0f); }

int SkinnedMeshRenderer::blendShapeCount() const {
  return mesh.mesh ? static_cast<int>(mesh.mesh->blendShapes.size()) : 0;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int shape, float weight) {
  fitWeights();
  // std::clamp would let NaN through, so non-finite weights leave the old value.
  if (shape < 0 || shape >= static_cast<int>(weights_.size()) || !std::isfinite(weight)) return;
  weights_[static_cast<size_t>(shape)] = std::clamp(weight, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::getBlendShapeWeight(int shape) const {
  if (shape < 0 || shape >= static_cast<int>(weights_.size())) return 0;
  return weights_[static_cast<size_t>(shape)];
}

void SkinnedMeshRenderer::setMesh(SharedMesh m, std::string name) {
  mesh = {std::move(m), std::move(name)};
  // Cleared first, or the old mesh's weights would carry over to the new shapes.
  weights_.clear();
  fitWeights();
}

void SkinnedMeshRenderer::dump(nlohmann::json& out) const {
  Renderer::dump(out);
  out["blend"] = weights_;
}

REGISTER_TYPE(SkinnedMeshRenderer);

}  // namespace platform
