/*
 * Owns the objects, takes components through awake, enable, start and destroy, and runs the frame
 * in a fixed order. A component attached to an active object wakes at once, while its start()
 * waits in pendingStart_ for the next runPendingStarts(). Destruction is queued too: destroy()
 * marks and queues, and flushDestroyQueue() runs the callbacks, compacts the behaviour lists and
 * then frees memory. The behaviour loops walk raw pointers by index, so nothing may shrink those
 * lists while one runs; iteratingBehaviours_ guards that.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <stdexcept>

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
World* g_current = nullptr;
}  // namespace

World::World() {
  if (g_current) throw std::logic_error("only one world may exist at a time");
  // Set before the factories run, so a system can already call World::current() while it is being
  // created.
  g_current = this;
  for (const SystemFactory& f : systemsInFrameOrder()) {
    systems_.push_back(f.create(*this));
    systemsByType_[f.type] = systems_.back().get();
  }
}

World::~World() {
  // Queues the roots, kept ones included; destroyNow() takes their children along. The flush comes
  // first so that onDisable() and onDestroy() still find the systems and the current world.
  for (auto& o : objects_)
    if (!o->transform().parent()) destroyQueue_.push_back(Ref<GameObject>(o));
  flushDestroyQueue();
  objects_.clear();
  systemsByType_.clear();
  while (!systems_.empty()) systems_.pop_back();  // last created goes first
  g_current = nullptr;
}

World& World::current() {
  if (!g_current) throw std::logic_error("no world exists");
  return *g_current;
}

bool World::exists() { return g_current != nullptr; }

// --- objects ---------------------------------------------------------------------------------

GameObject& World::makeObject(const std::string& name, bool dormant) {
  auto obj = std::make_shared<GameObject>(*this, name, nextId_++);
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  byId_[ref.id()] = &ref;
  // A dormant object keeps born_ false, so components attached to it stay asleep until
  // bringToLife().
  if (!dormant) {
    ref.born_ = true;
    ref.activeInHierarchy_ = ref.activeSelf_;
  }
  return ref;
}

GameObject& World::createObject(const std::string& name) { return makeObject(name, false); }
GameObject& World::createObjectDormant(const std::string& name) { return makeObject(name, true); }

void World::bringToLife(const std::vector<GameObject*>& objects) {
  // The whole batch is marked born before the first awake(), because refreshActive() refuses
  // unborn objects and an awake() may activate a later member of the batch.
  for (GameObject* o : objects) o->born_ = true;
  // Parents come before their children in a batch, so one pass in order wakes them top-down.
  for (GameObject* o : objects) {
    Transform* p = o->transform().parent();
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    bool now = parentActive && o->activeSelf_ && !o->removed_;
    // An earlier awake() in this batch may already have woken this object through refreshActive().
    if (!now || o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = true;
    // Walks a copy, since awake() may add components and reallocate the list. Those additions are
    // woken by componentAttached(), because the object already counts as active.
    auto comps = o->components_;
    for (auto& c : comps) {
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
      // Checked again after awake(), which may have disabled the component or deactivated its
      // object. A disabled component is still awoken, but gets no onEnable().
      if (c->enabled_ && !c->live_ && o->activeInHierarchy_) setLive(*c, true);
    }
  }
}

// Behaviours join behaviours_ even on a dormant or inactive object; the update loops skip them
// until they are live and started. Waking is then left to bringToLife() or refreshActive().
void World::componentAttached(Component& c) {
  if (c.type_->isBehaviour) {
    auto& b = static_cast<Behaviour&>(c);
    b.creationIndex_ = nextCreationIndex_++;
    behaviours_.push_back(&b);
  }
  GameObject& o = *c.owner_;
  if (!o.born_ || !o.activeInHierarchy_) return;
  c.awoken_ = true;
  c.awake();
  if (c.enabled_ && !c.live_ && o.activeInHierarchy_ && !c.destroyed_) setLive(c, true);
}

void World::setLive(Component& c, bool live) {
  if (c.live_ == live) return;
  // Changed before the callback, so a nested call asking for the same state returns above instead
  // of repeating onEnable() or onDisable().
  c.live_ = live;
  if (live) {
    if (c.type_->isBehaviour) {
      auto& b = static_cast<Behaviour&>(c);
      // start() runs once in a behaviour's life, and startQueued_ keeps it from being queued twice
      // when it is disabled and enabled again before its turn.
      if (!b.started_ && !b.startQueued_) queueStart(b);
    }
    c.onEnable();
  } else {
    c.onDisable();
  }
}

void World::queueStart(Behaviour& b) {
  b.startQueued_ = true;
  pendingStart_.push_back(&b);
}

void World::activeChanged(GameObject& object) {
  Transform* p = object.transform().parent();
  refreshActive(object, p ? p->gameObject().activeInHierarchy_ : true);
}

// Recomputes one object and then its subtree. With an inactive parent, a child whose activeSelf_
// is true still gets now == false, so it goes dark with the parent and returns with it,
// activeSelf_ untouched.
void World::refreshActive(GameObject& o, bool parentActive) {
  bool now = parentActive && o.activeSelf_ && o.born_ && !o.removed_;
  if (now != o.activeInHierarchy_) {
    o.activeInHierarchy_ = now;
    auto comps = o.components_;
    for (auto& c : comps) {
      if (c->destroyed_) continue;
      if (now) {
        if (!c->awoken_) {
          c->awoken_ = true;
          c->awake();
        }
        if (c->enabled_ && o.activeInHierarchy_) setLive(*c, true);
      } else {
        setLive(*c, false);
        // Routines stop when the object goes inactive, not when just the component is disabled:
        // componentEnabledChanged() leaves them alone.
        if (c->type_->isBehaviour) routines_.stopAll(static_cast<Behaviour&>(*c));
      }
    }
  }
  // Copied because callbacks below may reparent children. The recursion passes the stored flag
  // rather than now, as a callback above may have changed it.
  auto children = o.transform().children();
  for (Transform* child : children) refreshActive(child->gameObject(), o.activeInHierarchy_);
}

void World::componentEnabledChanged(Component& c) {
  GameObject& o = *c.owner_;
  // On an inactive object the new enabled_ value just waits; refreshActive() reads it when the
  // object wakes.
  if (!o.activeInHierarchy_ || c.destroyed_) return;
  setLive(c, c.enabled_);
}

// --- destruction -----------------------------------------------------------------------------

void World::destroy(GameObject& object, float delay) {
  // The deadline is in scaled game time: a delay of 2 asked for at time 10 falls due at the end of
  // the first frame whose time reaches 12, and a timeScale of 0 holds it back.
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(&object), {}, Time::time() + delay});
    return;
  }
  if (object.pendingDestroy_) return;
  // The whole subtree is marked so that runPendingStarts() skips it, but just the top object is
  // queued, since destroyNow() collects the descendants itself.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->pendingDestroy_ = true;
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  destroyQueue_.push_back(Ref<GameObject>(&object));
}

void World::destroy(Component& component, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({{}, Ref<Component>(&component), Time::time() + delay});
    return;
  }
  // Asking twice is harmless: the flush skips a component whose destroyDone_ is set.
  componentDestroyQueue_.push_back(Ref<Component>(&component));
}

void World::requireNotIteratingBehaviours(const char* what) const {
  // Clearing the world compacts behaviours_ at once, which would leave a running loop with a count
  // larger than the list.
  if (iteratingBehaviours_ > 0)
    throw std::logic_error(std::string(what) + " while the world is calling its behaviours; use SceneManager::loadScene");
}

void World::destroyAllExceptKept() {
  requireNotIteratingBehaviours("clearing the world");
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->keepAcrossLoads() && o->born_) destroy(*o);  // not the next scene, still dormant
  flushDestroyQueue();
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyDone_) return;
  // Set first, so a nested request from onDisable() or onDestroy() cannot run the teardown again.
  // The order is onDisable(), stop routines and invocations, then onDestroy(), which a component
  // that never awoke does not get.
  c.destroyDone_ = true;
  setLive(c, false);
  if (c.type_->isBehaviour) {
    auto& b = static_cast<Behaviour&>(c);
    routines_.stopAll(b);
    invoker_.cancelAll(b);
    ++removedBehaviours_;  // dropped from the lists before it is freed
  }
  if (c.awoken_) c.onDestroy();
  c.destroyed_ = true;
}

void World::destroyNow(GameObject& root) {
  if (root.removed_) return;
  // Collected before any callback runs, parents first. Children are pushed in reverse so the first
  // is popped first: A with children B and C, where B has child D, gives A, B, D, C.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    auto& ch = o->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : subtree) {
    o->pendingDestroy_ = true;
    auto comps = o->components_;
    for (auto& c : comps) destroyComponentNow(*c);
    o->activeInHierarchy_ = false;
  }
  root.transform().detachFromParent();
  // Done after all the callbacks, so findById() still finds the whole subtree during onDestroy().
  // The memory itself is released by flushDestroyQueue().
  for (GameObject* o : subtree) {
    o->removed_ = true;
    byId_.erase(o->id());
  }
}

void World::flushDestroyQueue() {
  // Everything destroyed here stays allocated until the behaviour lists no longer point at it.
  std::vector<std::shared_ptr<Component>> freedComponents;
  bool removedAny = false;
  // Repeats until both queues are empty, because onDisable() and onDestroy() may destroy more.
  // Each pass moves a queue into a local first, so those additions cannot disturb the loop reading
  // it.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->destroyDone_) continue;
      destroyComponentNow(*c);
      auto& list = c->owner_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          // Keeps the component allocated past compactBehaviours(), which reads destroyDone_
          // through raw pointers.
          freedComponents.push_back(std::move(*it));
          list.erase(it);
          break;
        }
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) {
        destroyNow(*o);
        removedAny = true;
      }
  }
  // Must come before the objects are freed, for the same reason.
  compactBehaviours();
  if (removedAny) {
    std::vector<std::shared_ptr<GameObject>> freedObjects;
    // Stable, so the survivors keep creation order, which decides the match that find() and the
    // tag lookups return first.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->removed_; });
    std::move(keep, objects_.end(), std::back_inserter(freedObjects));
    objects_.erase(keep, objects_.end());
  }
}

void World::compactBehaviours() {
  if (removedBehaviours_ == 0) return;
  auto gone = [](Behaviour* b) { return !b || b->destroyDone_; };
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
  removedBehaviours_ = 0;
}

// --- lookup ----------------------------------------------------------------------------------

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->removed_) out.push_back(o.get());
  return out;
}

GameObject* World::find(const std::string& nameOrPath) const {
  // For "/UI/Panel/Button" the leading slash is dropped, "UI" selects a root and "Panel/Button" is
  // looked up below it. If that root lacks an active match, the next root of the same name is
  // tried.
  if (nameOrPath.find('/') != std::string::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects_) {
      if (o->transform().parent() || o->removed_ || o->name() != rootName) continue;
      Transform* t = slash == std::string_view::npos ? &o->transform() : o->transform().find(path.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->name() == nameOrPath) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag() == tag) out.push_back(o.get());
  return out;
}

GameObject* World::findIncludingInactive(const std::string& name) const {
  // Remembers the first inactive match, returned if no active object has the name.
  GameObject* inactive = nullptr;
  for (auto& o : objects_) {
    if (o->removed_ || o->name() != name) continue;
    if (o->activeInHierarchy_) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

GameObject* World::findById(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

Behaviour* World::findBehaviourOfType(const std::string& typeName) const {
  const TypeInfo* type = TypeRegistry::instance().find(typeName);  // an alias finds its type too
  // Returns the earliest created match. The TypeInfo comparison is what lets an alias match, as
  // the behaviour's own type name differs from it.
  for (Behaviour* b : behaviours_)
    if (b && b->isActiveAndEnabled() && (&b->type() == type || b->typeName() == typeName)) return b;
  return nullptr;
}

// --- the frame -------------------------------------------------------------------------------

void World::runPendingStarts() {
  IteratingBehaviours iterating(*this);
  // The size is read again on each pass: a start() that enables or creates behaviours appends to
  // this list, and they are started in the same call.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b) continue;
    // Cleared before the checks, so a behaviour skipped for being disabled can be queued again by
    // setLive().
    b->startQueued_ = false;
    // Not enabled any more: it is queued again when it is enabled.
    if (b->started_ || !b->live_ || b->gameObject().pendingDestroy_) continue;
    b->started_ = true;
    b->start();
  }
  pendingStart_.clear();
}

void World::runFixedSteps() {
  TimeState& t = Time::state();
  // With fixedTime 1.00, a step of 0.02 and time 1.05, this runs steps at 1.02 and 1.04 and leaves
  // the rest for a later frame. The epsilon keeps rounding from losing a step that is just due.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + kTimeEpsilon) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    // Inside the loop, so behaviours created by one step are started before the next step's
    // fixedUpdate().
    runPendingStarts();
    {
      IteratingBehaviours iterating(*this);
      size_t n = behaviours_.size();
      for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->live_) b->fixedUpdate();
      }
    }
    for (auto& s : systems_) s->fixedStep();
    t.inFixedStep = false;
  }
}

void World::runUpdates() {
  IteratingBehaviours iterating(*this);
  // The count is taken up front and the list is indexed, because update() may create behaviours
  // and reallocate it. New ones are not visited in this pass.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->live_) b->update();
  }
}

void World::runLateUpdates() {
  IteratingBehaviours iterating(*this);
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour created during update() has not started yet, so its first lateUpdate() comes in
    // a later frame.
    if (b && b->started_ && b->live_) b->lateUpdate();
  }
}

void World::endOfFrame() {
  if (!delayedDestroys_.empty()) {
    double now = Time::time() + kTimeEpsilon;
    std::vector<DelayedDestroy> keep;
    for (auto& d : delayedDestroys_) {
      if (d.deadline > now) { keep.push_back(std::move(d)); continue; }
      // Due entries go through the normal queue, so the flush below destroys them in this same
      // frame. References whose target is already gone are skipped.
      if (GameObject* o = d.object.get()) destroy(*o);
      if (Component* c = d.component.get()) destroy(*c);
    }
    // Replaced before the flush, so a delayed destroy requested from onDestroy() lands in the new
    // list and is kept.
    delayedDestroys_ = std::move(keep);
  }
  flushDestroyQueue();
  for (auto& s : systems_) s->endOfFrame();
}

// The engine systems in the order each frame hook below runs them; they are made in this order
// and torn down in reverse. A new system takes its place here.
constexpr std::array kSystemOrder = {
    "SceneLoads",
    "InputSampling",
    "TweenSystem",
    "AnimationSystem",
    "AdSystem",
    "AudioSystem",
    "ParticleSimulation",
    "PhysicsSystem",
    "RopeSystem",
    "UiInput",
    "PointerEvents",
    "RenderSystem",
};

std::vector<SystemFactory> World::systemsInFrameOrder() {
  std::vector<SystemFactory> ordered;
  // The table decides the order, not the order of registration. A table name without a factory is
  // skipped, while a factory without a table name throws below, when the world is constructed.
  for (const char* name : kSystemOrder)
    for (const SystemFactory& f : systemFactories())
      if (std::string_view(f.name) == name) ordered.push_back(f);
  for (const SystemFactory& f : systemFactories())
    if (std::find(kSystemOrder.begin(), kSystemOrder.end(), std::string_view(f.name)) == kSystemOrder.end())
      throw std::logic_error(std::string("system ") + f.name + " has no place in the frame's system table (World.cpp)");
  return ordered;
}

void World::frame(double unscaledDt) {
  TimeState& t = Time::state();
  t.frameCount++;
  t.unscaledDeltaTime = static_cast<float>(unscaledDt);
  // With unscaledDt 0.02 and timeScale 0.5, deltaTime is 0.01 and time advances by 0.01, while
  // unscaledTime and realtime advance by 0.02.
  t.deltaTime = static_cast<float>(unscaledDt * t.timeScale);
  if (t.frameCount > 1) {  // the first frame starts at time zero
    t.time += unscaledDt * t.timeScale;
    t.unscaledTime += unscaledDt;
    t.realtime += unscaledDt;
  }

  for (auto& s : systems_) s->frameStart();        // 1 (scene load), 2 (input sample)
  runFixedSteps();                                 // 3
  for (auto& s : systems_) s->pointerEvents();     // 4
  // Needed besides the call in runFixedSteps(), which may run no step this frame. Behaviours
  // enabled by the scene load or pointer events thus start before their first update().
  runPendingStarts();                              // 5
  runUpdates();
  invoker_.step();                                 // 6
  routines_.step();
  for (auto& s : systems_) s->animate();           // 7
  runLateUpdates();                                // 8
  for (auto& s : systems_) s->render();
  endOfFrame();                                    // 9
}

}  // namespace platform
