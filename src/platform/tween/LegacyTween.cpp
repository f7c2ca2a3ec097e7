/*
 * Starts, stops and counts rotation tweens on the legacy channel, which keeps them apart from an
 * object's other tweens. Stopping and counting give 0 when the world has no tween system.
 */
#include "platform/tween/LegacyTween.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

namespace platform {

void LegacyTween::rotateTo(GameObject& object, const LegacyRotation& r) {
  Transform& t = object.transform();
  // The current angles are read in the same space the tween will turn in, so an axis left empty
  // gets its present angle as its target.
  Vec3 euler = r.space == Space::World ? t.eulerAngles() : t.localEulerAngles();
  if (r.x) euler.x = *r.x;
  if (r.y) euler.y = *r.y;
  if (r.z) euler.z = *r.z;
  Tween tween = r.space == Space::World ? Tween::rotateTo(object, euler, r.time) : Tween::rotateLocalTo(object, euler, r.time);
  tween.channel(TweenChannel::Legacy).ease(r.ease).delay(r.delay);
  if (r.loop == LegacyLoop::Loop) tween.loops(kLoopForever, LoopMode::Restart);
  if (r.loop == LegacyLoop::PingPong) tween.loops(kLoopForever, LoopMode::Yoyo);
}

int LegacyTween::stop(GameObject& object) {
  auto* s = object.world().system<TweenSystem>();
  return s ? s->killAll(&object, TweenChannel::Legacy, false) : 0;
}

int LegacyTween::countOf(const GameObject& object) {
  auto* s = object.world().system<TweenSystem>();
  return s ? s->countOf(&object, TweenChannel::Legacy) : 0;
}

}  // namespace platform
