#pragma once
// Tweens: a value of an object moves from where it is to an end value over a duration, along an
// ease, after an optional delay, for a number of passes, and then says it is done. Every tween
// belongs to a target (the object whose transform it moves, or the component whose value it
// changes); a tween whose target is destroyed ends without its completion.
//
//   Tween::moveLocalTo(item, {0, 0, 0}, 1).ease(Ease::OutBack).delay(0.5f);
//   Tween::scaleTo(bowl, 0.7f, 1).onComplete(*this, [this] { DOExtractFromBowl(); });
//   Tween::pauseAll(item);
//
// A Tween is a small handle; copies name the same tween. A default one, or one whose tween has
// ended, does nothing. Settings apply until the tween first counts time, i.e. for the rest of the
// frame that made it.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Arg.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class Component;
class GameObject;

class Tween {
 public:
  Tween() = default;

  // --- transform tweens (they belong to the object) ---
  static Tween moveTo(GameObject& object, Vec3 position, float duration);       // world position
  static Tween moveLocalTo(GameObject& object, Vec3 position, float duration);
  static Tween moveAxisTo(GameObject& object, Axis axis, float value, float duration);
  static Tween moveLocalAxisTo(GameObject& object, Axis axis, float value, float duration);
  static Tween scaleTo(GameObject& object, Vec3 scale, float duration);         // local scale
  static Tween scaleTo(GameObject& object, float uniformScale, float duration);
  static Tween scaleAxisTo(GameObject& object, Axis axis, float value, float duration);
  // To absolute Euler angles (degrees), the shortest way.
  static Tween rotateTo(GameObject& object, Vec3 euler, float duration);        // world rotation
  static Tween rotateLocalTo(GameObject& object, Vec3 euler, float duration);
  // Adds Euler angles about the world axes (Space::World) or the object's own axes (Space::Self).
  static Tween rotateBy(GameObject& object, Vec3 euler, float duration, Space space);
  // Knocks the local position or scale by an offset; it swings and comes back to where it was.
  static Tween punchPosition(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween punchScale(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  // Jumps the local position to an end point in arcs that rise power above the straight way.
  static Tween jumpLocalTo(GameObject& object, Vec3 position, float power, int jumps, float duration);

  // --- any value through a getter and a setter (the tween belongs to owner) ---
  static Tween to(Component& owner, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
  static Tween to(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
  static Tween to(Component& owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration);
  // Only the alpha of a colour; its tint stays whatever it is meanwhile.
  static Tween alphaTo(Component& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                       float duration);

  // --- properties that other services' components provide (PropertyBindings) ---
  // The tween belongs to the component found. An object without one: a warning line and a tween
  // that does nothing.
  static Tween colorTo(GameObject& object, Color color, float duration);
  static Tween fadeTo(GameObject& object, float alpha, float duration);
  static Tween fillTo(GameObject& object, float fill, float duration);
  static Tween fieldOfViewTo(GameObject& object, float degrees, float duration);
  static Tween propertyTo(GameObject& object, const std::string& property, float end, float duration);

  // --- settings (chainable) ---
  Tween& ease(Ease ease);
  Tween& ease(Ease ease, float amplitude, float period);
  Tween& ease(EaseCurve curve);
  Tween& delay(float seconds);
  // count passes in all (kLoopForever: no end). Yoyo with an even count ends where it began.
  Tween& loops(int count, LoopMode mode = LoopMode::Restart);
  // The end value is an offset from the start value.
  Tween& relative(bool on = true);
  // Counts real time: the time scale does not slow it.
  Tween& unscaled(bool on = true);
  // Kept after it ends, so restart can play it again (until it is killed or its target goes).
  Tween& keepAfterComplete(bool on = true);
  Tween& channel(TweenChannel channel);
  Tween& onComplete(std::function<void()> fn);
  // The completion runs only while guard is alive (a behaviour that asked for it).
  Tween& onComplete(Component& guard, std::function<void()> fn);
  // The completion sends an operation to an object, as a button would.
  Tween& onCompleteSend(GameObject& receiver, const std::string& op, Arg arg = {});

  // --- control ---
  void pause() const;
  void resume() const;
  void restart() const;
  void complete() const;
  void kill() const;
  bool alive() const;      // not ended (finished tweens that are kept count as alive)
  bool playing() const;    // counting time: alive, not paused and not finished
  bool paused() const;
  bool finished() const;

  // --- every tween of a target ---
  static int pauseAll(const GameObject& target);
  static int pauseAll(const Component& target);
  static int resumeAll(const GameObject& target);
  static int resumeAll(const Component& target);
  static int killAll(const GameObject& target, bool complete = false);
  static int killAll(const Component& target, bool complete = false);
  static int countOf(const GameObject& target);
  static int countOf(const Component& target);

  // Made by the factories and by tween owners with tracks of their own.
  static Tween make(GameObject& target, std::unique_ptr<TweenTrack> track, float duration);
  static Tween make(Component& target, std::unique_ptr<TweenTrack> track, float duration);

 private:
  Tween(TweenSystem* system, TweenSystem::Handle handle) : system_(system), handle_(handle) {}
  static Tween make(TweenSystem* system, std::weak_ptr<void> owner, const void* target,
                    std::unique_ptr<TweenTrack> track, float duration);
  TweenRecord* record() const;
  TweenSystem* liveSystem() const;

  TweenSystem* system_ = nullptr;
  TweenSystem::Handle handle_;
};

}  // namespace platform
