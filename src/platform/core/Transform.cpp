/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters change local
 * values and mark the whole subtree dirty; localToWorldMatrix() later rebuilds the cached
 * matrices, parents first. World setters convert into the parent's space and end in the local
 * ones. Parent and child links must always change together, as setParent() does.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

namespace {
uint64_t g_transformChanges = 0;
}  // namespace

uint64_t Transform::changeCount() { return g_transformChanges; }

// Goes on into children that are already dirty, because the game may have cleared their hasChanged
// in the meantime. Each transform reached counts once: moving a parent of two leaves adds 3.
void Transform::markDirty() {
  ++g_transformChanges;
  dirty_ = true;
  hasChanged = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  // Keeps the rotation at unit length, which Quat::inverse() needs, and stops rounding errors from
  // building up over repeated turns.
  localRotation_ = q.normalized();
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

// A clean transform has only clean ancestors, so the cached matrix can be returned without looking
// upwards. The reference is to the cache, whose contents change at a later rebuild.
const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorldMatrix();
  return {m.m[12], m.m[13], m.m[14]};
}

// Multiplied up the parent chain rather than read from the matrix, whose columns also carry scale.
// It is not cached, so the cost grows with depth.
Quat Transform::rotation() const { return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_; }

// Multiplies scales per axis and ignores rotation. Under a parent scaled (2, 1, 1), a child turned
// 90 degrees about z still reports (2, 1, 1), though its own y axis is the one stretched.
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 ps = parent_->lossyScale();
  return scale(ps, localScale_);
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

void Transform::translate(Vec3 delta, Space space) {
  // Self turns the delta but does not scale it, so its length stays in world units.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::applyRotation(Quat r, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::rotate(Vec3 eulerDegrees, Space space) { applyRotation(Quat::euler(eulerDegrees), space); }

void Transform::rotate(Vec3 axis, float degrees, Space space) { applyRotation(Quat::angleAxis(degrees, axis), space); }

// Moves along the arc and turns by the same amount: 90 degrees about up around the origin takes
// (0, 0, 1) to (1, 0, 0).
void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::angleAxis(degrees, axis);
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 f = (target - position()).normalized();
  // A target at this position gives no direction, so the rotation is kept.
  if (f.sqrLength() == 0) return;
  Vec3 r = cross(worldUp, f).normalized();
  // The view runs along worldUp, so any sideways axis would do. Looking straight up with the
  // default worldUp gives r = (1, 0, 0) and u = (0, 0, -1).
  if (r.sqrLength() == 0) r = Vec3::right();
  Vec3 u = cross(f, r);
  // Quaternion from the basis (r, u, f) as matrix columns.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  Quat q;
  float tr = m00 + m11 + m22;
  // The branches pick a large component to divide by. Looking along -z gives a diagonal of (-1, 1,
  // -1) and a trace of -1, where this formula would divide by zero; the m11 branch gets s = 4 and
  // q = (0, 1, 0, 0), a half turn about y.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  setRotation(q.normalized());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Leaves the local values and the cached matrix alone, so the caller has to mark the transform
// dirty.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // no cycles
  // The world pose and active state must be read before the links change, since both may depend on
  // the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Written to the fields directly so that markDirty() walks the subtree once, below.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
    localRotation_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr;
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // A world scale of 2 under a parent scale of 4 becomes 0.5; a zero parent axis keeps the world
    // value instead of dividing.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  markDirty();
  owner_->onParentChanged(wasActive);
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes the first matching child at each level and returns null as soon as a name is missing. An
// empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name() == part) { next = c; break; }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the upper limit is the last place. Moving A to 1 in A, B, C
  // gives B, A, C, and a huge index gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace platform
