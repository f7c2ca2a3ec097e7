/*
 * Holds the material slots and draw order for renderers, and hands out a private copy of the first
 * material when an object wants to edit it.
 */
#include "platform/graphics/Renderer.h"

#include <nlohmann/json.hpp>

namespace platform {

void Renderer::describe(TypeBuilder<Renderer>& t) {
  t.field("materials", &Renderer::materials).field("sortingLayer", &Renderer::sortingLayer).field("order", &Renderer::order);
}

void Renderer::setSharedMaterial(MaterialRef m) {
  // Without this, a later material() would return the old private copy instead of cloning m.
  own_.reset();
  if (materials.empty()) materials.push_back(std::move(m));
  else materials.front() = std::move(m);
}

Material* Renderer::material() {
  if (!own_) {
    own_ = std::make_shared<Material>(materials.empty() || !materials.front() ? Material{} : *materials.front());
    // Slot and own_ share one object, so edits show in sharedMaterial().
    if (materials.empty()) materials.push_back(own_);
    else materials.front() = own_;
  }
  return own_.get();
}

void Renderer::dump(nlohmann::json& out) const {
  if (MaterialRef m = sharedMaterial()) {
    out["material"] = m->name;
    out["color"] = {m->color.r, m->color.g, m->color.b, m->color.a};
  }
}

}  // namespace platform
