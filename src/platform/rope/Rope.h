#pragma once
// A rope of slime that hangs from its object: a line of particles, the first held at the
// object's position, the others falling and swinging under gravity (Verlet steps on the fixed
// time step) while each link keeps the rope's rest length shared out evenly. Changing the rest
// length (RopeCursor) lengthens or shortens every link at once, and the rope grows or shrinks
// from its anchor keeping its shape, without gaining or losing particles. With a MeshFilter on the object it is drawn as a
// round strand through its particles, rewritten every frame.
//
//   {"type": "Rope", "length": 0.1, "particleCount": 24, "thickness": 0.05}

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/mesh/MeshFilter.h"

namespace platform {

class Rope : public Component {
 public:
  float length = 1;         // rest length, in world units
  int particleCount = 24;   // at least 2
  float thickness = 0.05f;  // radius of the drawn strand
  int sides = 8;            // of the drawn strand, at least 3
  int iterations = 40;      // length-keeping passes per step (fewer: a stretchier rope)
  float damping = 0.02f;    // share of the velocity lost per step
  float gravityScale = 1;
  float minLength = 0.01f;
  float maxLength = 1000;

  static void describe(TypeBuilder<Rope>& t);
  // Live ropes, in the order they came alive.
  static const std::vector<Rope*>& live();

  float restLength() const { return length; }
  // Clamped into [minLength, maxLength]; a value that is not a number is refused with a warning.
  void setRestLength(float newLength);
  size_t particles() const { return positions_.size(); }
  Vec3 particle(size_t i) const { return positions_[i]; }
  // The distance along the rope from its anchor to its last particle, link by link.
  float currentLength() const;

  // One fixed step of the simulation, and the strand mesh from where the particles are.
  void step(float deltaTime);
  void writeStrand();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void dump(nlohmann::json& out) const override;

 private:
  void hangStraightDown();
  void stretchFromAnchor(float factor);
  void keepLinkLengths();

  std::vector<Vec3> positions_;  // world space; [0] is the anchor
  std::vector<Vec3> previous_;
  std::vector<Vec3> localCentres_;  // scratch for the strand
  Ref<MeshFilter> strand_;
};

}  // namespace platform
