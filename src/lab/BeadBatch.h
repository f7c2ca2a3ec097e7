#pragma once
// The beads under `beads` drawn as a few meshes of many beads each, in their own colours, instead
// of one draw per bead: a bowl of two hundred beads is a handful of draws. The meshes are made
// again only in frames in which some bead is awake or the beads changed, so a resting pile costs
// nothing. The beads keep their own bodies and colliders; their own renderers stay off while they
// are batched. The batch's meshes hang under this object. With a `face` mesh, each bead is drawn as
// that shape turned towards the main camera (the half of the bead that shows) instead of its own
// whole mesh: beads are round, so how they lie does not show, and the triangles facing away would
// only be culled.

#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "platform/mesh/MeshLibrary.h"

class BeadBatch : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> beads;  // the parent of the beads
  platform::MaterialRef material;             // white, the beads' shading
  platform::MeshRef face;                     // optional: what each bead is drawn as, facing -z
  int order = 0;

  static void describe(platform::TypeBuilder<BeadBatch>& t);
  void lateUpdate() override;
  void onDisable() override;

 private:
  bool beadsChanged(const platform::Transform& pile) const;
  void rebuild(const platform::Transform& pile);
  static std::vector<platform::GameObject*> nearestFirst(const platform::Transform& pile);
  // Where the bead's mesh goes in the batch's space, and which mesh that is.
  platform::Mat4 placement(const platform::Transform& bead, const platform::Mat4& toBatch) const;
  const platform::MeshData* shapeOf(const platform::GameObject& bead) const;
  platform::GameObject& chunk(std::size_t index);
  // Each bead's own renderer on or off.
  static void showBeadsThemselves(const platform::Transform& pile, bool show);

  std::vector<platform::Ref<platform::GameObject>> chunks_;
  std::size_t batched_ = 0;
  bool built_ = false;
};
