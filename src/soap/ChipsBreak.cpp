/*
 * Breaks an object into its children by giving them colliders and bodies, then pushes the object's
 * own body. Components already present are kept, and the "Player" tag set on the fragments is what
 * the mixing steps of SlimeSoapScene look for before removing a piece.
 */
#include "soap/ChipsBreak.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/graphics/Renderer.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// A box around the child's mesh, as a fragment's collider.
void fitBoxToMesh(BoxCollider& box, const GameObject& fragment) {
  const auto* filter = fragment.getComponent<MeshFilter>();
  const MeshData* mesh = filter ? filter->drawnMesh() : nullptr;
  // With no mesh to measure, the box keeps the size it was added with.
  if (!mesh || mesh->positions.empty()) return;
  Vec3 lo = mesh->positions.front(), hi = lo;
  for (Vec3 p : mesh->positions)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], p[a]);
      hi[a] = std::max(hi[a], p[a]);
    }
  Vec3 size = hi - lo;
  // A flat mesh has no extent along one axis; 0.01 keeps the box from having zero thickness.
  for (int a = 0; a < 3; ++a) size[a] = std::max(size[a], 0.01f);
  box.setSize(size);
  box.setCenter((lo + hi) * 0.5f);
}

}  // namespace

void ChipsBreak::describe(TypeBuilder<ChipsBreak>& t) {
  t.op("Break", &ChipsBreak::Break).op("ChangeColor", &ChipsBreak::callChangeColor);
}

void ChipsBreak::Break() {
  // Loops over a copy, so a change to the child list cannot upset the iteration.
  for (Transform* child : std::vector<Transform*>(transform().children())) {
    GameObject& fragment = child->gameObject();
    if (!fragment.getComponent<BoxCollider>()) fitBoxToMesh(*fragment.addComponent<BoxCollider>(), fragment);
    if (!fragment.getComponent<Rigidbody>()) fragment.addComponent<Rigidbody>();
    fragment.setTag("Player");
  }
  auto* body = getComponent<Rigidbody>();
  if (!body) {
    Log::warning("ChipsBreak on \"" + gameObject().name() + "\" has no physics body to push");
    return;
  }
  // A kinematic body does not answer to forces, so this comes before the push.
  body->setKinematic(false);
  body->addExplosionForce(kPushStrength, {0, 1, 0}, kPushRadius);
}

void ChipsBreak::ChangeColor(const MaterialRef& material) {
  if (!material) return;
  for (Transform* child : transform().children())
    if (auto* renderer = child->gameObject().getComponent<Renderer>()) renderer->setSharedMaterial(material);
}

// An unknown name logs a warning, and ChangeColor() then leaves the fragments alone.
void ChipsBreak::callChangeColor(const std::string& materialName) {
  std::string error;
  MaterialRef material = MaterialLibrary::find(materialName, error);
  if (!material) Log::warning("ChipsBreak: " + error);
  ChangeColor(material);
}

REGISTER_TYPE(ChipsBreak);
