/*
 * Keeps a Bullet scene and the engine's transforms, colliders and bodies in agreement, and reports
 * contacts. A fixed step pushes transforms into Bullet, steps it, writes moving bodies back and
 * then sends the contact events. An enabled collider has a proxy: as a solid part of a body it
 * goes into that body's shape, otherwise it gets a collision object of its own, and attach() and
 * detach() handle the two cases. A mere move goes through pushBody() or pushOwnObject(), while a
 * new scale or setting means building again.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BodyAssembler.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

// Half a unit in one step is 25 m/s: faster than any hand moves a kinematic thing.
constexpr float kFarthestKinematicStep = 0.5f;

// One line for each bad spell: callers clear the flag once the transform is usable again.
void warnBadPose(bool& warned, const GameObject& object) {
  if (warned) return;
  warned = true;
  Log::error("physics: the position, rotation or scale of \"" + object.name() +
             "\" is not a number; its collider stays where it was");
}

// Erasing frees the item too, so pointers to it must not be used afterwards.
template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
  if (it != list.end()) list.erase(it);
}

template <class T>
bool erasePointer(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// A transform the physics world can take: a real position, rotation and scale.
bool placeable(const Transform& t) { return Pose::of(t).finite() && isFinite(t.lossyScale()); }

// The body's own transform and those of the colliders it carries.
bool placeable(const BodyProxy& b) {
  const Transform& own = b.body->transform();
  if (!placeable(own)) return false;
  return std::all_of(b.solids.begin(), b.solids.end(), [&own](const ColliderProxy* c) {
    // A collider on the body's own object shares the transform checked above.
    return &c->collider->transform() == &own || placeable(c->collider->transform());
  });
}

// Uses the velocity from before the step, because the solver has already changed the current one
// when contacts are read. Whatever does not move freely counts as still, kinematic bodies
// included.
Vec3 velocityOf(const ColliderProxy* c) { return c->movesFreely() ? c->body->velocityBeforeStep : Vec3{}; }

// The offset is already in world units, so it is turned but not scaled. An offset of (0, 1, 0)
// under a half turn about z becomes (0, -1, 0).
btTransform shapeTransform(const ColliderProxy& c, const Pose& pose) {
  return toBt(pose.position + pose.rotation * c.shape.offset, pose.rotation);
}

}  // namespace

REGISTER_SYSTEM(PhysicsSystem);

PhysicsSystem::PhysicsSystem(World&) : scene_(std::make_unique<PhysicsScene>()) {}

PhysicsSystem::~PhysicsSystem() {
  // The world has taken its objects down (and freed their components) before its systems, so
  // only Bullet's side is left to undo here.
  for (auto& c : colliders_)
    if (c->object && c->objectInWorld) scene_->remove(*c->object);
  for (auto& b : bodies_)
    if (b->inWorld) scene_->remove(*b->rigid);
}

// --- the step --------------------------------------------------------------------------------

void PhysicsSystem::fixedStep() {
  // The order matters: moves made by scripts go in before the step, and the results are written
  // back before contacts are sent, so callbacks see transforms as they are after the step.
  pushTransforms();
  scene_->step(Time::fixedDeltaTime());
  pullBodies();
  tracker_.gather(scene_->dispatcher());
  queueContactEvents();
}

bool PhysicsSystem::raycast(const RaycastQuery& q, RaycastHit* hit) {
  // The limit is on the squared length, so a direction shorter than 0.000001 counts as none. An
  // infinite maxDistance is allowed, being the default; only one that is not a number is refused.
  if (!isFinite(q.ray.origin) || !isFinite(q.ray.direction) || q.ray.direction.sqrLength() < 1e-12f ||
      std::isnan(q.maxDistance)) {
    Log::warning("physics: a ray cast was refused: its origin or direction is not a number, or it has no direction");
    return false;
  }
  // Scripts may have moved things since the last step; the ray must see where they are now.
  if (Transform::changeCount() != syncedChanges_) pushTransforms();
  return Raycaster::nearest(*scene_, q, hit);
}

Vec3 PhysicsSystem::gravity() const { return scene_->gravity(); }

void PhysicsSystem::setGravity(Vec3 gravity) {
  if (!isFinite(gravity)) {
    Log::error("physics: gravity must be finite numbers");
    return;
  }
  scene_->setGravity(gravity);
  for (auto& b : bodies_)
    if (b->rigid) {
      // The present velocities are read from Bullet and handed back in, so that new gravity does
      // not cost a body its motion.
      BodyAssembler::applySettings(*b, gravity, fromBt(b->rigid->getLinearVelocity()),
                                   fromBt(b->rigid->getAngularVelocity()));
      // A sleeping body would otherwise not react to the new gravity.
      if (b->dynamic()) b->rigid->activate(true);
    }
}

// --- colliders -------------------------------------------------------------------------------

void PhysicsSystem::colliderEnabled(Collider& collider) {
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  // Numbers are not reused: a collider switched off and on again gets a new one and sorts behind
  // the others.
  proxy->serial = nextSerial_++;
  // The proxy lives on the heap, so this reference holds when the list grows or moves.
  ColliderProxy& c = *proxy;
  colliders_.push_back(std::move(proxy));
  collider.proxy_ = &c;
  attach(c);
}

void PhysicsSystem::colliderDisabled(Collider& collider) {
  ColliderProxy* c = collider.proxy_;
  if (!c) return;
  // Must come first, while the proxy still has its collider and body: eventFor() reads both, and
  // the tracker's pairs point at the proxy.
  queueExitsOf(*c);
  detach(*c);
  collider.proxy_ = nullptr;
  eraseOwned(colliders_, c);
  // Comes last because callbacks may switch other colliders on or off and so change the lists.
  // During a running delivery it returns at once, and the outer loop sends the exits.
  dispatcher_.deliver();
}

void PhysicsSystem::colliderChanged(Collider& collider) {
  ColliderProxy* c = collider.proxy_;
  // The proxy and its serial survive the change, so a pair that goes on touching is not reported
  // as new, unless it turned from solid to trigger or back.
  if (!c) return;
  detach(*c);
  attach(*c);
}

// Climbs from the collider's own object to the root, and the nearest body with a proxy wins. One
// without a proxy, such as a disabled body, is passed over in favour of one further up.
BodyProxy* PhysicsSystem::bodyFor(const Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().getComponent<Rigidbody>(); body && body->proxy_) return body->proxy_;
  return nullptr;
}

// A solid collider under a body gets no object of its own; the body is rebuilt to include it. A
// trigger keeps its own object even under a body.
void PhysicsSystem::attach(ColliderProxy& c) {
  BodyProxy* b = bodyFor(*c.collider);
  c.body = b;
  if (b && !c.isTrigger()) {
    b->solids.push_back(&c);
    rebuild(*b);
    return;
  }
  if (b) b->triggers.push_back(&c);
  makeOwnObject(c);
}

void PhysicsSystem::detach(ColliderProxy& c) {
  dropOwnObject(c);
  BodyProxy* b = c.body;
  c.body = nullptr;
  if (!b) return;
  // Both lists are searched instead of asking isTrigger(), since that setting may have changed
  // after attach().
  erasePointer(b->triggers, &c);
  // Only solids are part of the body's shape, so losing a trigger needs no rebuild.
  if (erasePointer(b->solids, &c)) rebuild(*b);
}

// A solid collider with its own object has no body, so it can only be static.
ObjectKind PhysicsSystem::kindOf(const ColliderProxy& c) const {
  if (!c.isTrigger()) return ObjectKind::StaticSolid;
  return c.body ? ObjectKind::MovingTrigger : ObjectKind::StaticTrigger;
}

// An earlier object must be dropped before this call, because it points at the shape that is
// replaced here.
void PhysicsSystem::makeOwnObject(ColliderProxy& c) {
  const Collider& collider = *c.collider;
  // Triggers test containment, which needs a closed convex shape.
  ShapeFactory::build(collider.geometry(), collider.transform().lossyScale(), collider.isTrigger(), c.shape);
  // With nothing to collide with, the collider keeps its proxy but has no object.
  if (!c.hasShape()) return;
  c.shape.shape->setUserPointer(&c);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.shape.get());
  object->setUserPointer(&c);
  object->setUserIndex(kColliderObjectTag);
  object->setFriction(collider.friction());
  object->setRestitution(collider.bounciness());
  ObjectKind kind = kindOf(c);
  int flags = kind == ObjectKind::MovingTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Static things rest, so that pairs of resting things are not looked at again; moving triggers never do.
  object->setActivationState(kind == ObjectKind::MovingTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.object = std::move(object);
  c.objectInWorld = false;
  // Places the object and adds it to the world, or leaves it out while its transform is unusable.
  pushOwnObject(c);
}

void PhysicsSystem::dropOwnObject(ColliderProxy& c) {
  if (!c.object) return;
  if (c.objectInWorld) {
    // Woken before the removal, while the object is still there to search around.
    if (!c.isTrigger()) scene_->wakeBodiesTouching(*c.object);  // what rested on it falls
    scene_->remove(*c.object);
  }
  c.objectInWorld = false;
  // Only the object goes. c.shape stays, so its mesh tree can serve the next build.
  c.object.reset();
}

void PhysicsSystem::pushOwnObject(ColliderProxy& c) {
  if (!c.object) return;
  const Transform& t = c.collider->transform();
  if (!placeable(t)) {
    warnBadPose(c.warnedBadPose, c.collider->gameObject());
    return;
  }
  c.warnedBadPose = false;
  // A shape fits one scale only, so a new scale means a new object. makeOwnObject() comes back
  // here to place it, by then with matching scales.
  if (c.shape.scale != t.lossyScale()) {
    dropOwnObject(c);
    makeOwnObject(c);
    return;
  }
  Pose pose = Pose::of(t);
  // Unmoved objects stop here, so bodies resting on them can stay asleep.
  if (c.objectInWorld && pose == c.pose) return;
  bool solid = !c.isTrigger();
  if (c.objectInWorld && solid) scene_->wakeBodiesTouching(*c.object);  // at the old place
  btTransform placed = shapeTransform(c, pose);
  c.object->setWorldTransform(placed);
  // With both transforms equal, Bullet sees no movement between them and reads no speed from the
  // jump.
  c.object->setInterpolationWorldTransform(placed);
  if (c.objectInWorld) {
    scene_->placed(*c.object);
  } else {
    scene_->add(*c.object, kindOf(c));
    c.objectInWorld = true;
  }
  // Again at the new place, where it may now push into something asleep.
  if (solid) scene_->wakeBodiesTouching(*c.object);
  c.pose = pose;
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsSystem::bodyEnabled(Rigidbody& body) {
  // A refused body is left without a proxy, and the later calls for it then do nothing.
  for (const auto& other : bodies_)
    if (&other->body->gameObject() == &body.gameObject()) {
      Log::error("physics: \"" + body.gameObject().name() + "\" has two Rigidbody components; the second is ignored");
      return;
    }
  auto proxy = std::make_unique<BodyProxy>();
  proxy->body = &body;
  BodyProxy& b = *proxy;
  bodies_.push_back(std::move(proxy));
  // Set before the search below, because bodyFor() only finds bodies that have a proxy.
  body.proxy_ = &b;
  // Colliders here and on children without a nearer body now move with it.
  std::vector<Collider*> found;
  body.gameObject().getComponentsInChildren<Collider>(found);
  for (Collider* collider : found) {
    ColliderProxy* c = collider->proxy_;
    // Passes over colliders that are not enabled and those with a nearer body of their own.
    if (!c || bodyFor(*collider) != &b) continue;
    // If a body further up carried this solid, it is rebuilt here without it.
    detach(*c);
    c->body = &b;
    if (c->isTrigger()) {
      b.triggers.push_back(c);
      makeOwnObject(*c);
    } else {
      // Only collected here; the one rebuild after the loop takes in all solids together.
      b.solids.push_back(c);
    }
  }
  rebuild(b);
}

void PhysicsSystem::bodyDisabled(Rigidbody& body) {
  BodyProxy* b = body.proxy_;
  if (!b) return;
  if (b->rigid) {
    // Kept in the component, where rebuild() finds them if the body is enabled again.
    body.velocity_ = fromBt(b->rigid->getLinearVelocity());
    body.angularVelocity_ = fromBt(b->rigid->getAngularVelocity());
  }
  // A copy, because b is freed before the colliders are attached again.
  std::vector<ColliderProxy*> carried = b->solids;
  carried.insert(carried.end(), b->triggers.begin(), b->triggers.end());
  for (ColliderProxy* c : carried) {
    // Done by hand and not with detach(), which would rebuild this dying body for each solid.
    dropOwnObject(*c);
    c->body = nullptr;
  }
  if (b->inWorld) {
    scene_->wakeBodiesTouching(*b->rigid);
    scene_->remove(*b->rigid);
  }
  // Cleared before attach() runs below, or bodyFor() would find this body again.
  body.proxy_ = nullptr;
  eraseOwned(bodies_, b);
  for (ColliderProxy* c : carried) attach(*c);  // static again, or carried by a body further up
}

void PhysicsSystem::bodyChanged(Rigidbody& body) {
  if (body.proxy_) rebuild(*body.proxy_);
}

void PhysicsSystem::bodyPlaced(Rigidbody& body) {
  if (body.proxy_) pushBody(*body.proxy_);
}

// Takes the body out of the world, assembles its shape from its present solids and puts it back at
// its transform with its speed kept.
void PhysicsSystem::rebuild(BodyProxy& b) {
  Rigidbody& body = *b.body;
  // The component's values count only until there is a rigid body; from then on Bullet has the
  // current ones.
  Vec3 velocity = body.velocity_, spin = body.angularVelocity_;
  if (b.rigid) {
    velocity = fromBt(b.rigid->getLinearVelocity());
    spin = fromBt(b.rigid->getAngularVelocity());
  }
  // Group and mask are given on adding, so a change of kind needs the body out and in again.
  if (b.inWorld) scene_->remove(*b.rigid);
  b.inWorld = false;
  if (!placeable(b)) {
    warnBadPose(b.warnedBadPose, body.gameObject());
    return;  // joins the world once its transforms are a real place
  }
  b.warnedBadPose = false;
  btCollisionShape* shape = BodyAssembler::assembleShape(b);
  if (!b.rigid) {
    // There is no motion state: place() and pushBody() bring poses in, and pullBodies() takes them
    // out.
    b.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(body.mass(), nullptr, shape));
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(kBodyObjectTag);
  } else {
    b.rigid->setCollisionShape(shape);
  }
  BodyAssembler::applySettings(b, scene_->gravity(), velocity, spin);
  b.place(Pose::of(body.transform()));
  // A body without solids still joins the world and can move, but its group and mask are 0, so it
  // touches nothing.
  ObjectKind kind = b.solids.empty() ? ObjectKind::Hollow
                                     : (body.isKinematic() ? ObjectKind::KinematicBody : ObjectKind::DynamicBody);
  scene_->add(*b.rigid, kind);
  b.inWorld = true;
  // Makes pullBodies() write the transform at least once more, even if the body is asleep after
  // the step.
  b.awake = true;
}

// --- keeping transforms and bodies together --------------------------------------------------

void PhysicsSystem::pushTransforms() {
  for (auto& b : bodies_) {
    pushBody(*b);
    // Read after the push and before the step, for the relative velocity in contact events.
    if (b->rigid) b->velocityBeforeStep = fromBt(b->rigid->getLinearVelocity());
  }
  for (auto& c : colliders_) pushOwnObject(*c);
  // Lets raycast() skip the push for as long as no transform changes.
  syncedChanges_ = Transform::changeCount();
}

// Moving the whole body needs no new shape; a part with a new scale or a changed link to the body
// does.
bool PhysicsSystem::shapesOutdated(const BodyProxy& b) const {
  for (const ColliderProxy* c : b.solids)
    if (c->shape.scale != c->collider->transform().lossyScale()) return true;
  return BodyAssembler::linksMoved(b);
}

void PhysicsSystem::pushBody(BodyProxy& b) {
  Rigidbody& body = *b.body;
  if (!placeable(b)) {
    warnBadPose(b.warnedBadPose, body.gameObject());
    return;
  }
  b.warnedBadPose = false;
  if (!b.inWorld || shapesOutdated(b)) {
    rebuild(b);  // puts the body where its transform is
    return;
  }
  Pose pose = Pose::of(body.transform());
  // pullBodies() stores the pose it wrote, so a body moved by the simulation alone stops here and
  // only a move from outside goes on.
  if (pose == b.pose) return;
  btTransform t = b.bodyTransformFor(pose);
  b.rigid->setWorldTransform(t);
  // A kinematic body keeps where it was, so the step sees how fast it moved and pushes accordingly;
  // a jump too far for one step is a snap to a new place and pushes nothing.
  bool snap = distance(pose.position, b.pose.position) > kFarthestKinematicStep;
  // A kinematic move of 0.3 keeps the old interpolation transform and pushes; one of 0.8 is a snap
  // and overwrites it. A dynamic body keeps its own velocity, so its jump must not count as
  // motion.
  if (b.dynamic() || snap) b.rigid->setInterpolationWorldTransform(t);
  // A sleeping body would stay hanging at its new place.
  if (b.dynamic()) b.rigid->activate(true);
  // The inertia in world space depends on the rotation, which may have changed.
  b.rigid->updateInertiaTensor();
  scene_->placed(*b.rigid);  // ray casts before the next step see it there
  b.pose = pose;
}

void PhysicsSystem::pullBodies() {
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    if (!b.inWorld || !b.dynamic()) continue;
    bool awake = b.rigid->isActive();
    // A body that fell asleep in this very step still has b.awake set, so its resting place is
    // written once before it is skipped.
    if (!awake && !b.awake) continue;  // it slept through the step
    b.awake = awake;
    Pose pose = b.objectPose();
    if (!pose.finite()) continue;
    Transform& t = b.body->transform();
    t.setPosition(pose.position);
    t.setRotation(pose.rotation);
    // Read back from the transform, which may round what was set. Keeping the unrounded pose would
    // make pushBody() take the difference for a script's move and wake the body.
    b.pose = Pose::of(t);
  }
}

// --- contacts --------------------------------------------------------------------------------

namespace {

// Copies colliders, bodies and velocities out of the proxies now, since a callback may free a
// proxy before its event is sent.
ContactEvent eventFor(ContactEvent::Kind kind, const ContactPair& pair) {
  ContactEvent e;
  e.kind = kind;
  e.a = pair.a->collider;
  e.b = pair.b->collider;
  e.serialA = pair.serialA;
  e.serialB = pair.serialB;
  e.bodyA = pair.a->bodyComponent();
  e.bodyB = pair.b->bodyComponent();
  e.relativeVelocity = velocityOf(pair.a) - velocityOf(pair.b);
  e.pointCount = pair.pointCount;
  std::copy(pair.points, pair.points + pair.pointCount, e.points);
  return e;
}

}  // namespace

void PhysicsSystem::queueContactEvents() {
  tracker_.finishStep(began_, ended_);
  // Exits go out before enters. Solid pairs have no exit event, so only triggers are queued here.
  for (const ContactPair& p : ended_)
    if (p.trigger) dispatcher_.queue(eventFor(ContactEvent::Kind::TriggerExit, p));
  for (const ContactPair& p : began_)
    dispatcher_.queue(eventFor(p.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, p));
  dispatcher_.deliver();
}

void PhysicsSystem::queueExitsOf(ColliderProxy& c) {
  // Taking the pairs out of the tracker keeps the next step from reporting the same endings again.
  // An enter still waiting is cancelled, and then no exit is queued either.
  tracker_.forget(&c, dropped_);
  for (const ContactPair& p : dropped_)
    if (p.trigger && !dispatcher_.cancelPendingEnter(p.serialA, p.serialB))
      dispatcher_.queue(eventFor(ContactEvent::Kind::TriggerExit, p));
}

}  // namespace platform
