#pragma once
// Position, rotation and scale of an object relative to its parent, with ordered children.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

  Vec3 transformPoint(Vec3 local) const { return localToWorldMatrix().multiplyPoint3x4(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().multiplyPoint3x4(world); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
  Vec3 transformVector(Vec3 v) const { return localToWorldMatrix().multiplyVector(v); }
  Vec3 inverseTransformVector(Vec3 v) const { return worldToLocalMatrix().multiplyVector(v); }
  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Transform* parent() const { return parent_; }
  Transform& root();
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }

  // Set whenever this transform or one of its parents changes; the game clears it.
  bool hasChanged = false;
  // Counts changes to any transform, so a service can tell cheaply that nothing moved.
  static uint64_t changeCount();

 private:
  friend class World;
  void markDirty();
  void detachFromParent();
  void applyRotation(Quat r, Space space);

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 localToWorld_{};
  mutable bool dirty_ = true;
};

}  // namespace platform
