/*
 * Builds tweens and steers them through small handles. Each factory picks a track for the kind of
 * value, and the private make wraps it in a TweenRecord and adds it to the target's TweenSystem,
 * which does the per-frame work. Settings and controls look the tween up by its handle at every
 * call, so they quietly do nothing once the world, its system or the tween is gone. The functions
 * for all tweens of a target use no handle: they match the target's address on the main channel.
 */
#include "platform/tween/Tween.h"

#include "platform/animation/PropertyBindings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/ColorTrack.h"
#include "platform/tween/FloatTrack.h"
#include "platform/tween/JumpTrack.h"
#include "platform/tween/PunchTrack.h"
#include "platform/tween/RotationTrack.h"
#include "platform/tween/TransformVec3Track.h"

namespace platform {

namespace {

TweenSystem* systemOf(const GameObject& object) { return object.world().system<TweenSystem>(); }

TweenSystem* currentSystem() { return World::exists() ? World::current().system<TweenSystem>() : nullptr; }

// A property of the object of the wanted kind, or a warning line.
BoundProperty boundProperty(GameObject& object, const std::string& property, PropertyKind kind) {
  // The name has to pass two tests: the object provides it, and its kind is the wanted one. A
  // colour property is refused for a float tween.
  BoundProperty p = PropertyBindings::find(object, property);
  auto known = PropertyBindings::kindOf(property);
  if (!p || !known || *known != kind) {
    Log::warning("Tween: \"" + object.name() + "\" has no " + propertyKindName(kind) + " property \"" + property + "\"");
    return {};
  }
  return p;
}

// Tweens a colour through the provider found for the object. The lambdas hold plain pointers to
// the provider and component; the component is made the tween's owner, and the system checks the
// owner before it applies a track, so the getter and setter are not called once the component is
// destroyed.
Tween colorTween(GameObject& object, Color end, float duration, ColorChannels channels) {
  BoundProperty p = boundProperty(object, PropertyBindings::kColor, PropertyKind::Color);
  if (!p) return {};
  const PropertyProvider* provider = p.provider;
  Component* c = p.component;
  return Tween::make(*c,
                     std::make_unique<ColorTrack>([provider, c] { return provider->getColor(*c); },
                                                  [provider, c](Color v) { provider->setColor(*c, v); }, end, channels),
                     duration);
}

}  // namespace

// --- making tweens ---------------------------------------------------------------------------

Tween Tween::make(TweenSystem* system, std::weak_ptr<void> owner, const void* target, std::unique_ptr<TweenTrack> track,
                  float duration) {
  // Without a system the track is dropped and the caller gets an empty Tween, on which settings
  // and controls have no effect.
  if (!system) return {};
  TweenRecord r;
  r.track = std::move(track);
  // Two views of the target: owner tells whether it still exists, while the plain address below is
  // only compared, to find all tweens of one target.
  r.owner = std::move(owner);
  r.target = target;
  r.duration = duration;
  return Tween(system, system->add(std::move(r)));
}

// The object itself is the target, so tweens owned by one of its components are not reached by
// pauseAll or killAll on the object.
Tween Tween::make(GameObject& target, std::unique_ptr<TweenTrack> track, float duration) {
  return make(systemOf(target), std::weak_ptr<GameObject>(target.sharedSelf()), &target, std::move(track), duration);
}

Tween Tween::make(Component& target, std::unique_ptr<TweenTrack> track, float duration) {
  return make(systemOf(target.gameObject()), std::weak_ptr<Component>(target.sharedSelf()), &target, std::move(track),
              duration);
}

// The track keeps a plain pointer to the transform, so the object has to be the owner: when it
// goes, the tween ends before its track is applied again.
Tween Tween::moveTo(GameObject& o, Vec3 p, float d) {
  return make(o, std::make_unique<TransformVec3Track>(o.transform(), TransformValue::Position, p), d);
}
Tween Tween::moveLocalTo(GameObject& o, Vec3 p, float d) {
  return make(o, std::make_unique<TransformVec3Track>(o.transform(), TransformValue::LocalPosition, p), d);
}
Tween Tween::moveAxisTo(GameObject& o, Axis axis, float v, float d) {
  return make(o, std::make_unique<TransformVec3Track>(o.transform(), TransformValue::Position, axis, v), d);
}
Tween Tween::moveLocalAxisTo(GameObject& o, Axis axis, float v, float d) {
  return make(o, std::make_unique<TransformVec3Track>(o.transform(), TransformValue::LocalPosition, axis, v), d);
}
Tween Tween::scaleTo(GameObject& o, Vec3 s, float d) {
  return make(o, std::make_unique<TransformVec3Track>(o.transform(), TransformValue::LocalScale, s), d);
}
Tween Tween::scaleTo(GameObject& o, float s, float d) { return scaleTo(o, Vec3{s, s, s}, d); }
Tween Tween::scaleAxisTo(GameObject& o, Axis axis, float v, float d) {
  return make(o, std::make_unique<TransformVec3Track>(o.transform(), TransformValue::LocalScale, axis, v), d);
}
Tween Tween::rotateTo(GameObject& o, Vec3 e, float d) {
  return make(o, std::make_unique<RotationTrack>(o.transform(), RotationMode::ToWorld, e), d);
}
Tween Tween::rotateLocalTo(GameObject& o, Vec3 e, float d) {
  return make(o, std::make_unique<RotationTrack>(o.transform(), RotationMode::ToLocal, e), d);
}
Tween Tween::rotateBy(GameObject& o, Vec3 e, float d, Space space) {
  RotationMode mode = space == Space::World ? RotationMode::AddWorld : RotationMode::AddLocal;
  return make(o, std::make_unique<RotationTrack>(o.transform(), mode, e), d);
}
Tween Tween::punchPosition(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
  return make(o, std::make_unique<PunchTrack>(o.transform(), PunchValue::LocalPosition, punch, vibrato, elasticity), d);
}
Tween Tween::punchScale(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
  return make(o, std::make_unique<PunchTrack>(o.transform(), PunchValue::LocalScale, punch, vibrato, elasticity), d);
}
Tween Tween::jumpLocalTo(GameObject& o, Vec3 p, float power, int jumps, float d) {
  return make(o, std::make_unique<JumpTrack>(o.transform(), p, power, jumps), d);
}

// Only owner is watched. Anything else the getter and setter capture must live as long as the
// tween does.
Tween Tween::to(Component& owner, std::function<float()> get, std::function<void(float)> set, float end, float d) {
  return make(owner, std::make_unique<FloatTrack>(std::move(get), std::move(set), end), d);
}
Tween Tween::to(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float end, float d) {
  return make(owner, std::make_unique<FloatTrack>(std::move(get), std::move(set), end), d);
}
Tween Tween::to(Component& owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float d) {
  return make(owner, std::make_unique<ColorTrack>(std::move(get), std::move(set), end, ColorChannels::All), d);
}
Tween Tween::alphaTo(Component& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                     float d) {
  return make(owner,
              std::make_unique<ColorTrack>(std::move(get), std::move(set), Color{0, 0, 0, alpha}, ColorChannels::AlphaOnly),
              d);
}

Tween Tween::colorTo(GameObject& o, Color c, float d) { return colorTween(o, c, d, ColorChannels::All); }
Tween Tween::fadeTo(GameObject& o, float alpha, float d) {
  return colorTween(o, Color{0, 0, 0, alpha}, d, ColorChannels::AlphaOnly);
}
Tween Tween::fillTo(GameObject& o, float fill, float d) { return propertyTo(o, PropertyBindings::kFill, fill, d); }
Tween Tween::fieldOfViewTo(GameObject& o, float degrees, float d) {
  return propertyTo(o, PropertyBindings::kFieldOfView, degrees, d);
}
// Same ownership as colorTween: the component that provides the property owns the tween, not the
// object, so killAll on the object does not end it.
Tween Tween::propertyTo(GameObject& o, const std::string& property, float end, float d) {
  BoundProperty p = boundProperty(o, property, PropertyKind::Float);
  if (!p) return {};
  const PropertyProvider* provider = p.provider;
  Component* c = p.component;
  return to(*c, [provider, c] { return provider->getFloat(*c); }, [provider, c](float v) { provider->setFloat(*c, v); },
            end, d);
}

// --- settings --------------------------------------------------------------------------------

TweenSystem* Tween::liveSystem() const { return system_ && currentSystem() == system_ ? system_ : nullptr; }

// The result points into the system's own lists, where a later add can move it. Use it at once and
// do not keep it.
TweenRecord* Tween::record() const {
  TweenSystem* s = liveSystem();
  return s ? s->find(handle_) : nullptr;
}

Tween& Tween::ease(Ease e) { return ease(EaseCurve::of(e)); }
Tween& Tween::ease(Ease e, float amplitude, float period) { return ease(EaseCurve{e, amplitude, period}); }
Tween& Tween::ease(EaseCurve curve) {
  if (TweenRecord* r = record()) r->ease = curve;
  return *this;
}
Tween& Tween::delay(float seconds) {
  if (TweenRecord* r = record()) r->delay = seconds;
  return *this;
}
Tween& Tween::loops(int count, LoopMode mode) {
  if (TweenRecord* r = record()) {
    // A negative count means no end and 0 is raised to one pass: -3 gives kLoopForever, 0 gives 1,
    // 4 stays 4.
    r->loops = count < 0 ? kLoopForever : std::max(count, 1);
    r->loopMode = mode;
  }
  return *this;
}
// Read once, when the track begins after the delay. Setting it later has no effect, not even after
// a restart, which keeps the start values already read.
Tween& Tween::relative(bool on) {
  if (TweenRecord* r = record()) r->relative = on;
  return *this;
}
Tween& Tween::unscaled(bool on) {
  if (TweenRecord* r = record()) r->unscaled = on;
  return *this;
}
Tween& Tween::keepAfterComplete(bool on) {
  if (TweenRecord* r = record()) r->keepAfterComplete = on;
  return *this;
}
// pauseAll, resumeAll, killAll and countOf in this class look at the main channel only, so a tween
// moved to another channel is left out of them.
Tween& Tween::channel(TweenChannel channel) {
  if (TweenRecord* r = record()) r->channel = channel;
  return *this;
}
// One callback per tween: a second call replaces the first, in all three forms.
Tween& Tween::onComplete(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onComplete = std::move(fn);
  return *this;
}
// Wraps the callback in a check of the guard. If the guard is gone the tween still ends as usual
// and only fn is skipped.
Tween& Tween::onComplete(Component& guard, std::function<void()> fn) {
  std::weak_ptr<Component> alive = guard.sharedSelf();
  return onComplete([alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}
Tween& Tween::onCompleteSend(GameObject& receiver, const std::string& op, Arg arg) {
  // Held weakly so that a waiting tween does not keep the receiver alive; lock then holds it for
  // the length of the send.
  std::weak_ptr<GameObject> alive = receiver.sharedSelf();
  return onComplete([alive, op, arg = std::move(arg)] {
    if (auto o = alive.lock()) o->sendMessage(op, arg);
  });
}

// --- control ---------------------------------------------------------------------------------

void Tween::pause() const {
  if (TweenSystem* s = liveSystem()) s->pause(handle_);
}
void Tween::resume() const {
  if (TweenSystem* s = liveSystem()) s->resume(handle_);
}
void Tween::restart() const {
  if (TweenSystem* s = liveSystem()) s->restart(handle_);
}
void Tween::complete() const {
  if (TweenSystem* s = liveSystem()) s->complete(handle_);
}
void Tween::kill() const {
  if (TweenSystem* s = liveSystem()) s->kill(handle_);
}
// The owner is checked as well, because a record stays listed after its target is destroyed until
// the system's next frame step retires it.
bool Tween::alive() const {
  TweenRecord* r = record();
  return r && !r->owner.expired();
}
// A tween still waiting out its delay counts as playing, since its state is already Running.
bool Tween::playing() const {
  TweenRecord* r = record();
  return r && !r->owner.expired() && r->state == TweenState::Running && !r->paused;
}
bool Tween::paused() const {
  TweenRecord* r = record();
  return r && r->paused;
}
// True only for tweens set to keepAfterComplete: others are retired when they end, and then
// record() finds nothing.
bool Tween::finished() const {
  TweenRecord* r = record();
  return r && r->state == TweenState::Finished;
}

// --- every tween of a target -----------------------------------------------------------------

int Tween::pauseAll(const GameObject& t) {
  TweenSystem* s = systemOf(t);
  return s ? s->pauseAll(&t, TweenChannel::Main) : 0;
}
int Tween::pauseAll(const Component& t) {
  TweenSystem* s = systemOf(t.gameObject());
  return s ? s->pauseAll(&t, TweenChannel::Main) : 0;
}
int Tween::resumeAll(const GameObject& t) {
  TweenSystem* s = systemOf(t);
  return s ? s->resumeAll(&t, TweenChannel::Main) : 0;
}
int Tween::resumeAll(const Component& t) {
  TweenSystem* s = systemOf(t.gameObject());
  return s ? s->resumeAll(&t, TweenChannel::Main) : 0;
}
// With complete set, tweens still running jump to their end and run their completion before they
// are removed; otherwise values stay where they are.
int Tween::killAll(const GameObject& t, bool complete) {
  TweenSystem* s = systemOf(t);
  return s ? s->killAll(&t, TweenChannel::Main, complete) : 0;
}
int Tween::killAll(const Component& t, bool complete) {
  TweenSystem* s = systemOf(t.gameObject());
  return s ? s->killAll(&t, TweenChannel::Main, complete) : 0;
}
int Tween::countOf(const GameObject& t) {
  TweenSystem* s = systemOf(t);
  return s ? s->countOf(&t, TweenChannel::Main) : 0;
}
int Tween::countOf(const Component& t) {
  TweenSystem* s = systemOf(t.gameObject());
  return s ? s->countOf(&t, TweenChannel::Main) : 0;
}

}  // namespace platform
