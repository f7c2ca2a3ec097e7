#pragma once
// The physics service of a world: keeps Bullet in step with the colliders and bodies of the scene,
// runs the physics step after the behaviours' fixed update, and reports triggers and collisions.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/System.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Raycaster.h"

namespace platform {

class Collider;
class Rigidbody;
class World;
class PhysicsScene;
struct BodyProxy;
struct ColliderProxy;
struct Pose;
enum class ObjectKind;

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  void fixedStep() override;

  // Sees transforms as they are now, also those moved since the last step.
  bool raycast(const RaycastQuery& query, RaycastHit* hit);
  Vec3 gravity() const;
  void setGravity(Vec3 gravity);
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

  // What the components report.
  void colliderEnabled(Collider& collider);
  void colliderDisabled(Collider& collider);
  void colliderChanged(Collider& collider);
  void bodyEnabled(Rigidbody& body);
  void bodyDisabled(Rigidbody& body);
  void bodyChanged(Rigidbody& body);
  // Rigidbody::setPosition and setRotation: the transform is already there; place the body now.
  void bodyPlaced(Rigidbody& body);

 private:
  // Who carries a collider.
  BodyProxy* bodyFor(const Collider& collider) const;
  void attach(ColliderProxy& c);
  void detach(ColliderProxy& c);
  void makeOwnObject(ColliderProxy& c);
  void dropOwnObject(ColliderProxy& c);
  ObjectKind kindOf(const ColliderProxy& c) const;

  // A body's shape and state in Bullet.
  void rebuild(BodyProxy& b);

  // Before the step: what scripts moved or rescaled. After it: what the bodies did.
  void pushTransforms();
  void pushBody(BodyProxy& b);
  void pushOwnObject(ColliderProxy& c);
  bool shapesOutdated(const BodyProxy& b) const;
  void pullBodies();

  // Contacts.
  void queueContactEvents();
  void queueExitsOf(ColliderProxy& c);

  std::unique_ptr<PhysicsScene> scene_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  uint64_t nextSerial_ = 1;
  uint64_t syncedChanges_ = 0;  // Transform::changeCount() at the last push
  ContactTracker tracker_;
  ContactDispatcher dispatcher_;
  std::vector<ContactPair> began_, ended_, dropped_;
};

}  // namespace platform
