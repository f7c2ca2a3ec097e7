/*
 * Simulates a hanging rope as a line of world-space particles and shapes a strand mesh from them.
 * Waking lays the particles out and builds the mesh; after that each step moves them and restores
 * the link lengths, while writeStrand only reads them. Velocity is not stored: it is the
 * difference between positions_ and previous_, so code that moves a particle must treat both.
 * Enabled ropes sit in one shared list, which the rope system walks.
 */
#include "platform/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/rope/StrandMesh.h"

namespace platform {

namespace {

std::vector<Rope*>& liveRopes() {
  static std::vector<Rope*> ropes;
  return ropes;
}

}  // namespace

void Rope::describe(TypeBuilder<Rope>& t) {
  t.field("length", &Rope::length, [](float v) { return mustBePositive(v); })
      .field("particleCount", &Rope::particleCount, [](int v) { return countFrom(v, 2, 1000); })
      .field("thickness", &Rope::thickness)
      .field("sides", &Rope::sides, [](int v) { return countFrom(v, 3, 64); })
      .field("iterations", &Rope::iterations, [](int v) { return countFrom(v, 1, 100); })
      .field("damping", &Rope::damping)
      .field("gravityScale", &Rope::gravityScale)
      .field("minLength", &Rope::minLength)
      .field("maxLength", &Rope::maxLength);
}

const std::vector<Rope*>& Rope::live() { return liveRopes(); }

void Rope::setRestLength(float newLength) {
  if (!std::isfinite(newLength)) {
    Log::warning("Rope \"" + gameObject().name() + "\": refused a length that is not a number");
    return;
  }
  const float before = length;
  // std::clamp needs its low bound not to exceed the high one, so minLength wins if the two are
  // crossed.
  length = std::clamp(newLength, minLength, std::max(minLength, maxLength));
  // Scales by the clamped length, not the requested one: from 2, asking for 5 with a maximum of 4
  // gives factor 2. Before awake there are no particles, and the new length is simply used when
  // they are laid out.
  if (before > 0 && !positions_.empty()) stretchFromAnchor(length / before);
}

// The rope keeps its shape as it pays out or in: pushing the particles apart link by link
// instead would fold a straight rope back on itself.
void Rope::stretchFromAnchor(float factor) {
  const Vec3 anchor = positions_[0];
  for (size_t i = 1; i < positions_.size(); ++i) {
    positions_[i] = anchor + (positions_[i] - anchor) * factor;
    // The previous positions scale too, otherwise the resize would count as velocity in the next
    // step.
    previous_[i] = anchor + (previous_[i] - anchor) * factor;
  }
}

float Rope::currentLength() const {
  float sum = 0;
  for (size_t i = 1; i < positions_.size(); ++i) sum += distance(positions_[i], positions_[i - 1]);
  return sum;
}

void Rope::awake() {
  // The member is public, so code can set it past the field's limit. At least two particles are
  // needed because the link length divides by the count minus one.
  const auto n = static_cast<size_t>(std::max(2, particleCount));
  positions_.assign(n, Vec3{});
  previous_.assign(n, Vec3{});
  localCentres_.assign(n, Vec3{});
  hangStraightDown();
  if (MeshFilter* filter = getComponent<MeshFilter>()) {
    filter->setMesh(StrandMesh::make(n, std::max(3, sides)));
    strand_ = Ref<MeshFilter>(filter);
    // Shapes the strand at once, since a new mesh has all its vertices at the origin.
    writeStrand();
  }
}

void Rope::hangStraightDown() {
  const Vec3 anchor = transform().position();
  const float link = length / float(positions_.size() - 1);
  for (size_t i = 0; i < positions_.size(); ++i) positions_[i] = previous_[i] = anchor - Vec3::up() * (link * float(i));
}

void Rope::step(float deltaTime) {
  const Vec3 anchor = transform().position();
  // Written as a negated test so that a NaN time step is refused along with zero and negative
  // ones.
  if (positions_.empty() || !isFinite(anchor) || !(deltaTime > 0)) return;
  const Vec3 fall = Physics::gravity() * (gravityScale * deltaTime * deltaTime);
  const float keep = 1 - std::clamp(damping, 0.0f, 1.0f);
  // The anchor follows the object; setting both positions leaves it with no velocity of its own.
  positions_[0] = previous_[0] = anchor;
  for (size_t i = 1; i < positions_.size(); ++i) {
    const Vec3 moved = (positions_[i] - previous_[i]) * keep;
    previous_[i] = positions_[i];
    positions_[i] += moved + fall;
  }
  keepLinkLengths();
}

// Each pass pulls every link back to its share of the rest length; the anchor never moves, so
// the first link's correction goes all to the particle below it.
void Rope::keepLinkLengths() {
  const float link = length / float(positions_.size() - 1);
  for (int pass = 0; pass < iterations; ++pass)
    for (size_t i = 0; i + 1 < positions_.size(); ++i) {
      const Vec3 d = positions_[i + 1] - positions_[i];
      const float current = d.length();
      // Coinciding particles give no direction to push along, and the division below would blow
      // up.
      if (current < 1e-9f) continue;
      // With a link of 0.1 stretched to 0.15, the correction is a third of d, 0.05 long: each end
      // moves 0.025, or the second particle takes all of it below the anchor. A link that is too
      // short gives a negative factor and is pushed apart.
      const Vec3 correction = d * ((current - link) / current);
      if (i == 0) {
        positions_[1] -= correction;
      } else {
        positions_[i] += correction * 0.5f;
        positions_[i + 1] -= correction * 0.5f;
      }
    }
}

void Rope::writeStrand() {
  MeshFilter* filter = strand_.get();
  MeshData* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return;
  const Mat4 toLocal = transform().worldToLocalMatrix();
  // The mesh lives in the object's own space, so the world positions are converted with the
  // transform as it is now.
  for (size_t i = 0; i < positions_.size(); ++i) localCentres_[i] = toLocal.multiplyPoint3x4(positions_[i]);
  StrandMesh::shape(*mesh, localCentres_, std::max(3, sides), thickness);
}

void Rope::onEnable() { liveRopes().push_back(this); }

void Rope::onDisable() {
  auto& ropes = liveRopes();
  ropes.erase(std::remove(ropes.begin(), ropes.end(), this), ropes.end());
}

void Rope::dump(nlohmann::json& out) const {
  out["ropeLength"] = length;
  if (!positions_.empty()) {
    const Vec3 end = positions_.back();
    out["ropeEnd"] = {end.x, end.y, end.z};
  }
}

REGISTER_TYPE(Rope);

}  // namespace platform
