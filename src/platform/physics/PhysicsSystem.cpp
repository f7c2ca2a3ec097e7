#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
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

// Surfaces nearer than this count as touching (Bullet keeps points a little apart as well).
constexpr float kContactOffset = 0.01f;
// Half a unit in one step is 25 m/s: faster than any hand moves a kinematic thing.
constexpr float kFarthestKinematicStep = 0.5f;

void warnBadPose(bool& warned, const GameObject& object) {
  if (warned) return;
  warned = true;
  Log::error("physics: the position or rotation of \"" + object.name() +
             "\" is not a number; its collider stays where it was");
}

// Drag as velocity lost per second, in Bullet's terms (the fraction kept after one second).
float bulletDamping(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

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

bool movesFreely(const ColliderProxy* c) { return c->body && c->body->dynamic(); }

Vec3 velocityOf(const ColliderProxy* c) { return movesFreely(c) ? c->body->velocityBeforeStep : Vec3{}; }

btTransform shapeTransform(const ColliderProxy& c, const Pose& pose) {
  return toBt(pose.position + pose.rotation * c.shape.offset, pose.rotation);
}

}  // namespace

REGISTER_SYSTEM(PhysicsSystem, 100);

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
  pushTransforms();
  scene_->step(Time::fixedDeltaTime());
  pullBodies();
  collectContacts();
  queueContactEvents();
}

bool PhysicsSystem::raycast(const RaycastQuery& q, RaycastHit* hit) {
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
      applySettings(*b, fromBt(b->rigid->getLinearVelocity()), fromBt(b->rigid->getAngularVelocity()));
      if (b->dynamic()) b->rigid->activate(true);
    }
}

// --- colliders -------------------------------------------------------------------------------

void PhysicsSystem::colliderEnabled(Collider& collider) {
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->serial = nextSerial_++;
  ColliderProxy& c = *proxy;
  colliders_.push_back(std::move(proxy));
  collider.proxy_ = &c;
  attach(c);
}

void PhysicsSystem::colliderDisabled(Collider& collider) {
  ColliderProxy* c = collider.proxy_;
  if (!c) return;
  queueExitsOf(*c);
  detach(*c);
  collider.proxy_ = nullptr;
  eraseOwned(colliders_, c);
  dispatcher_.deliver();
}

void PhysicsSystem::colliderChanged(Collider& collider) {
  ColliderProxy* c = collider.proxy_;
  if (!c) return;
  detach(*c);
  attach(*c);
}

BodyProxy* PhysicsSystem::bodyFor(const Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().getComponent<Rigidbody>(); body && body->proxy_) return body->proxy_;
  return nullptr;
}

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
  erasePointer(b->triggers, &c);
  if (erasePointer(b->solids, &c)) rebuild(*b);
}

ObjectKind PhysicsSystem::kindOf(const ColliderProxy& c) const {
  if (!c.isTrigger()) return ObjectKind::StaticSolid;
  return c.body ? ObjectKind::MovingTrigger : ObjectKind::StaticTrigger;
}

void PhysicsSystem::makeOwnObject(ColliderProxy& c) {
  const Collider& collider = *c.collider;
  // Triggers test containment, which needs a closed convex shape.
  ShapeFactory::build(collider.geometry(), collider.transform().lossyScale(), collider.isTrigger(), c.shape);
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
  pushOwnObject(c);
}

void PhysicsSystem::dropOwnObject(ColliderProxy& c) {
  if (!c.object) return;
  if (c.objectInWorld) {
    if (!c.isTrigger()) scene_->wakeBodiesTouching(*c.object);  // what rested on it falls
    scene_->remove(*c.object);
  }
  c.objectInWorld = false;
  c.object.reset();
}

void PhysicsSystem::pushOwnObject(ColliderProxy& c) {
  if (!c.object) return;
  const Transform& t = c.collider->transform();
  if (c.shape.scale != t.lossyScale()) {
    dropOwnObject(c);
    makeOwnObject(c);
    return;
  }
  Pose pose = Pose::of(t);
  if (c.objectInWorld && pose == c.pose) return;
  if (!pose.finite()) {
    warnBadPose(c.warnedBadPose, c.collider->gameObject());
    return;
  }
  c.warnedBadPose = false;
  bool solid = !c.isTrigger();
  if (c.objectInWorld && solid) scene_->wakeBodiesTouching(*c.object);  // at the old place
  btTransform placed = shapeTransform(c, pose);
  c.object->setWorldTransform(placed);
  c.object->setInterpolationWorldTransform(placed);
  if (c.objectInWorld) {
    scene_->placed(*c.object);
  } else {
    scene_->add(*c.object, kindOf(c));
    c.objectInWorld = true;
  }
  if (solid) scene_->wakeBodiesTouching(*c.object);
  c.pose = pose;
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsSystem::bodyEnabled(Rigidbody& body) {
  for (const auto& other : bodies_)
    if (&other->body->gameObject() == &body.gameObject()) {
      Log::error("physics: \"" + body.gameObject().name() + "\" has two Rigidbody components; the second is ignored");
      return;
    }
  auto proxy = std::make_unique<BodyProxy>();
  proxy->body = &body;
  BodyProxy& b = *proxy;
  bodies_.push_back(std::move(proxy));
  body.proxy_ = &b;
  // Colliders here and on children without a nearer body now move with it.
  std::vector<Collider*> found;
  body.gameObject().getComponentsInChildren<Collider>(found);
  for (Collider* collider : found) {
    ColliderProxy* c = collider->proxy_;
    if (!c || bodyFor(*collider) != &b) continue;
    detach(*c);
    c->body = &b;
    if (c->isTrigger()) {
      b.triggers.push_back(c);
      makeOwnObject(*c);
    } else {
      b.solids.push_back(c);
    }
  }
  rebuild(b);
}

void PhysicsSystem::bodyDisabled(Rigidbody& body) {
  BodyProxy* b = body.proxy_;
  if (!b) return;
  if (b->rigid) {
    body.velocity_ = fromBt(b->rigid->getLinearVelocity());
    body.angularVelocity_ = fromBt(b->rigid->getAngularVelocity());
  }
  std::vector<ColliderProxy*> carried = b->solids;
  carried.insert(carried.end(), b->triggers.begin(), b->triggers.end());
  for (ColliderProxy* c : carried) {
    dropOwnObject(*c);
    c->body = nullptr;
  }
  if (b->inWorld) {
    scene_->wakeBodiesTouching(*b->rigid);
    scene_->remove(*b->rigid);
  }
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

void PhysicsSystem::rebuild(BodyProxy& b) {
  Rigidbody& body = *b.body;
  Vec3 velocity = body.velocity_, spin = body.angularVelocity_;
  if (b.rigid) {
    velocity = fromBt(b.rigid->getLinearVelocity());
    spin = fromBt(b.rigid->getAngularVelocity());
  }
  if (b.inWorld) scene_->remove(*b.rigid);
  b.inWorld = false;
  btCollisionShape* shape = assembleShape(b);
  if (!b.rigid) {
    b.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(body.mass(), nullptr, shape));
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(kBodyObjectTag);
  } else {
    b.rigid->setCollisionShape(shape);
  }
  applySettings(b, velocity, spin);
  Pose pose = Pose::of(body.transform());
  if (!pose.finite()) {
    warnBadPose(b.warnedBadPose, body.gameObject());
    return;  // joins the world once its transform is a real place
  }
  b.warnedBadPose = false;
  placeBody(b, pose);
  ObjectKind kind = b.solids.empty() ? ObjectKind::Hollow
                                     : (body.isKinematic() ? ObjectKind::KinematicBody : ObjectKind::DynamicBody);
  scene_->add(*b.rigid, kind);
  b.inWorld = true;
  b.awake = true;
}

btCollisionShape* PhysicsSystem::assembleShape(BodyProxy& b) {
  const Transform& own = b.body->transform();
  // Only static and kinematic bodies carry exact triangle meshes, and only as their one shape.
  bool single = b.solids.size() == 1 && &b.solids.front()->collider->transform() == &own;
  bool needConvex = b.dynamic() || !single;
  std::vector<ColliderProxy*> shaped;
  for (ColliderProxy* c : b.solids) {
    ShapeFactory::build(c->collider->geometry(), c->collider->transform().lossyScale(), needConvex, c->shape);
    if (!c->hasShape()) continue;
    c->shape.shape->setUserPointer(c);
    shaped.push_back(c);
  }
  b.compound.reset();
  b.links.clear();
  b.shapeOffset = {};
  if (shaped.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    return b.empty.get();
  }
  if (single && shaped.size() == 1) {
    b.shapeOffset = shaped.front()->shape.offset;  // the body turns about the shape's centre
    return shaped.front()->shape.shape.get();
  }
  // Several shapes: the body turns about their mean centre.
  Pose ownPose = Pose::of(own);
  Quat toOwn = ownPose.rotation.inverse();
  std::vector<btTransform> parts;
  for (ColliderProxy* c : shaped) {
    Pose p = Pose::of(c->collider->transform());
    Vec3 centre = toOwn * (p.position + p.rotation * c->shape.offset - ownPose.position);
    parts.push_back(toBt(centre, (toOwn * p.rotation).normalized()));
    b.shapeOffset += centre;
  }
  b.shapeOffset = b.shapeOffset / static_cast<float>(shaped.size());
  b.compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < shaped.size(); ++i) {
    parts[i].setOrigin(parts[i].getOrigin() - toBt(b.shapeOffset));
    b.compound->addChildShape(parts[i], shaped[i]->shape.shape.get());
  }
  recordLinks(b);
  return b.compound.get();
}

void PhysicsSystem::recordLinks(BodyProxy& b) {
  const Transform* own = &b.body->transform();
  for (ColliderProxy* c : b.solids)
    for (const Transform* t = &c->collider->transform(); t && t != own; t = t->parent()) {
      bool known = std::any_of(b.links.begin(), b.links.end(), [t](const LocalLink& l) { return l.transform == t; });
      if (!known) b.links.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    }
}

bool PhysicsSystem::linksMoved(const BodyProxy& b) const {
  for (const LocalLink& l : b.links)
    if (l.transform->localPosition() != l.position || !(l.transform->localRotation() == l.rotation) ||
        l.transform->localScale() != l.scale)
      return true;
  return false;
}

void PhysicsSystem::applySettings(BodyProxy& b, Vec3 velocity, Vec3 spin) {
  const Rigidbody& body = *b.body;
  btRigidBody& rigid = *b.rigid;
  int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.isKinematic()) {
    rigid.setMassProps(0, btVector3(0, 0, 0));
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);  // moved by its transform
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    velocity = spin = {};
  } else {
    btVector3 inertia(body.mass(), body.mass(), body.mass());
    if (rigid.getCollisionShape() != b.empty.get()) rigid.getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
    rigid.setCollisionFlags(flags);
    rigid.setMassProps(body.mass(), inertia);
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
    btVector3 low, high;
    rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    btVector3 extent = high - low;
    float thinnest = std::max(0.0f, std::min(extent.x(), std::min(extent.y(), extent.z())));
    rigid.setCcdMotionThreshold(thinnest * 0.5f);  // fast small things must not pass through floors
    rigid.setCcdSweptSphereRadius(thinnest * 0.4f);
  }
  rigid.setDamping(bulletDamping(body.drag()), bulletDamping(body.angularDrag()));
  float turn = body.freezeRotation() ? 0.0f : 1.0f;
  rigid.setAngularFactor(btVector3(turn, turn, turn));
  if (body.useGravity()) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(toBt(scene_->gravity()));
  } else {
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
  float friction = 0, bounciness = 0;
  for (ColliderProxy* c : b.solids) {
    friction += c->collider->friction();
    bounciness += c->collider->bounciness();
  }
  float n = b.solids.empty() ? 1.0f : static_cast<float>(b.solids.size());
  rigid.setFriction(b.solids.empty() ? 0.6f : friction / n);
  rigid.setRestitution(bounciness / n);
  rigid.setLinearVelocity(toBt(velocity));
  rigid.setAngularVelocity(toBt(body.freezeRotation() ? Vec3{} : spin));
}

void PhysicsSystem::placeBody(BodyProxy& b, const Pose& pose) {
  btTransform t = b.bodyTransformFor(pose);
  b.rigid->setWorldTransform(t);
  b.rigid->setInterpolationWorldTransform(t);
  b.rigid->updateInertiaTensor();
  b.pose = pose;
}

// --- keeping transforms and bodies together --------------------------------------------------

void PhysicsSystem::pushTransforms() {
  for (auto& b : bodies_) {
    pushBody(*b);
    if (b->rigid) b->velocityBeforeStep = fromBt(b->rigid->getLinearVelocity());
  }
  for (auto& c : colliders_) pushOwnObject(*c);
  syncedChanges_ = Transform::changeCount();
}

bool PhysicsSystem::shapesOutdated(const BodyProxy& b) const {
  for (const ColliderProxy* c : b.solids)
    if (c->shape.scale != c->collider->transform().lossyScale()) return true;
  return linksMoved(b);
}

void PhysicsSystem::pushBody(BodyProxy& b) {
  Rigidbody& body = *b.body;
  if (!b.inWorld || shapesOutdated(b)) {
    rebuild(b);  // puts the body where its transform is
    return;
  }
  Pose pose = Pose::of(body.transform());
  if (pose == b.pose) return;
  if (!pose.finite()) {
    warnBadPose(b.warnedBadPose, body.gameObject());
    return;
  }
  btTransform t = b.bodyTransformFor(pose);
  b.rigid->setWorldTransform(t);
  // A kinematic body keeps where it was, so the step sees how fast it moved and pushes accordingly;
  // a jump too far for one step is a snap to a new place and pushes nothing.
  bool snap = distance(pose.position, b.pose.position) > kFarthestKinematicStep;
  if (b.dynamic() || snap) b.rigid->setInterpolationWorldTransform(t);
  if (b.dynamic()) b.rigid->activate(true);
  b.rigid->updateInertiaTensor();
  scene_->placed(*b.rigid);  // ray casts before the next step see it there
  b.pose = pose;
}

void PhysicsSystem::pullBodies() {
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    if (!b.inWorld || !b.dynamic()) continue;
    bool awake = b.rigid->isActive();
    if (!awake && !b.awake) continue;  // it slept through the step
    b.awake = awake;
    Pose pose = b.objectPose();
    if (!pose.finite()) continue;
    Transform& t = b.body->transform();
    t.setPosition(pose.position);
    t.setRotation(pose.rotation);
    b.pose = Pose::of(t);
  }
}

// --- contacts --------------------------------------------------------------------------------

void PhysicsSystem::collectContacts() {
  tracker_.beginStep();
  btCollisionDispatcher& dispatcher = scene_->dispatcher();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& point = m->getContactPoint(k);
      ColliderProxy* x = ColliderProxy::of(*m->getBody0(), point.m_index0);
      ColliderProxy* y = ColliderProxy::of(*m->getBody1(), point.m_index1);
      if (!x || !y || x == y || (x->body && x->body == y->body)) continue;  // a body's own parts
      bool trigger = x->isTrigger() || y->isTrigger();
      if (!trigger && !movesFreely(x) && !movesFreely(y)) continue;  // only a moving body collides
      // Bodies that pushed each other touched, even if the step stopped them just short.
      bool touching = point.getDistance() < kContactOffset || (!trigger && point.getAppliedImpulse() > 0);
      if (!touching) continue;
      Vec3 where = fromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      tracker_.addPoint(x, y, trigger, where, fromBt(point.m_normalWorldOnB), point.getDistance());
    }
  }
}

namespace {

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
  for (const ContactPair& p : ended_)
    if (p.trigger) dispatcher_.queue(eventFor(ContactEvent::Kind::TriggerExit, p));
  for (const ContactPair& p : began_)
    dispatcher_.queue(eventFor(p.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, p));
  dispatcher_.deliver();
}

void PhysicsSystem::queueExitsOf(ColliderProxy& c) {
  tracker_.forget(&c, dropped_);
  for (const ContactPair& p : dropped_)
    if (p.trigger && !dispatcher_.cancelPendingEnter(p.serialA, p.serialB))
      dispatcher_.queue(eventFor(ContactEvent::Kind::TriggerExit, p));
}

}  // namespace platform
