#pragma once
// What mesh renderers share: materials (shared by name until an object changes its own) and the
// place in the drawing order.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"

namespace platform {

class Renderer : public Component {
 public:
  std::vector<MaterialRef> materials;
  int sortingLayer = 0;
  int order = 0;

  static void describe(TypeBuilder<Renderer>& t);

  MaterialRef sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
  void setSharedMaterial(MaterialRef m);
  // This object's own copy of its first material, made on first use, for colour changes.
  Material* material();
  void dump(nlohmann::json& out) const override;

 private:
  std::shared_ptr<Material> own_;
};

}  // namespace platform
