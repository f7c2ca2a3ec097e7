#pragma once
// A mesh that bends with bones and blend shapes (weights 0 to 100, one per shape of the mesh).

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/graphics/Renderer.h"
#include "platform/mesh/MeshLibrary.h"

namespace platform {

class SkinnedMeshRenderer : public Renderer {
 public:
  MeshRef mesh;
  std::vector<Ref<GameObject>> bones;  // one per bind pose of the mesh
  Ref<GameObject> rootBone;

  static void describe(TypeBuilder<SkinnedMeshRenderer>& t);

  int blendShapeCount() const;
  // Out-of-range shapes are ignored; weights are kept within 0..100.
  void setBlendShapeWeight(int shape, float weight);
  float getBlendShapeWeight(int shape) const;
  const std::vector<float>& blendShapeWeights() const { return weights_; }
  void setMesh(SharedMesh m, std::string name = {});

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void dump(nlohmann::json& out) const override;

 private:
  void fitWeights();
  std::vector<float> weights_;
};

}  // namespace platform
