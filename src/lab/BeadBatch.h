#pragma once
// The beads under `beads` drawn as a few meshes of many beads each, in their own colours, instead
// of one draw per bead: a bowl of two hundred beads is a handful of draws. The meshes are made
// again only in frames in which some bead is awake or the beads changed, so a resting pile costs
// nothing. The beads keep their own bodies and colliders; their own renderers stay off while they
// are batched. The batch's meshes hang under this object.

#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"

class BeadBatch : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> beads;  // the parent of the beads
  platform::MaterialRef material;             // white, the beads' shading
  int order = 0;

  static void describe(platform::TypeBuilder<BeadBatch>& t);
  void lateUpdate() override;
  void onDisable() override;

 private:
  bool beadsChanged(const platform::Transform& pile) const;
  void rebuild(const platform::Transform& pile);
  static std::vector<platform::GameObject*> nearestFirst(const platform::Transform& pile);
  platform::GameObject& chunk(std::size_t index);
  // Each bead's own renderer on or off.
  static void showBeadsThemselves(const platform::Transform& pile, bool show);

  std::vector<platform::Ref<platform::GameObject>> chunks_;
  std::size_t batched_ = 0;
  bool built_ = false;
};
