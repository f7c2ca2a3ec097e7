#pragma once
// An animation clip: keyframed curves on an object and its children (position, rotation and scale
// as local Euler/vectors, the active flag, and any property that a component provides through
// PropertyBindings: colour, sprite, fill...), plus events that call an operation on the object at
// a clip time. Written in assets/animations/NAME.json:
//
//   {"clip": {"length": 1, "loop": true,
//     "curves": [{"path": "", "property": "rotation.z", "keys": [[0, 0], [0.5, 20], [1, 0]]},
//                {"path": "Spoon", "property": "sprite", "keys": [[0, "spoon_1"], [0.5, "spoon_2"]]},
//                {"path": "Drop", "property": "active", "keys": [[0, false], [0.9, true]]}],
//     "events": [{"time": 1, "op": "HandsOff"}, {"time": 0.5, "op": "ChangeImage", "arg": 2}]}}
//
// Curves are linear between keys unless "interpolation": "step"; active and sprite curves step.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/PropertyBindings.h"
#include "platform/core/Arg.h"
#include "platform/core/FieldCodec.h"

namespace platform {

class AssetJson;

enum class ClipProperty { Position, Rotation, Scale, Active, Bound };

struct ClipCurve {
  std::string path;          // child path from the animated object; empty for the object itself
  std::string propertyName;  // as written
  ClipProperty property = ClipProperty::Position;
  int axis = -1;             // 0..2 for "position.x" and the like, -1 for all three
  PropertyKind boundKind = PropertyKind::Float;
  bool step = false;
  int width = 1;             // numbers per key
  std::vector<float> times;
  std::vector<float> values;           // width numbers per key
  std::vector<std::string> sprites;    // one per key, sprite curves only

  // The key in effect at t: the last one at or before t (the first before it starts).
  size_t keyAt(float t) const;
  // Writes width numbers for time t.
  void sample(float t, float* out) const;
};

struct AnimationEvent {
  float time = 0;
  std::string op;
  Arg arg;
};

// How close to a clip time counts as reaching it (clip times are floats, frame times are summed).
inline double timeSlack(double t) { return 1e-9 + 1.2e-7 * (t < 0 ? -t : t); }

class AnimationClip {
 public:
  static std::shared_ptr<AnimationClip> fromJson(const std::string& name, const nlohmann::json& clip, const AssetJson& in,
                                                 const std::string& pointer);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<ClipCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Where a state time falls in the clip: wrapped when looping, held at the end otherwise.
  float clipTime(double stateTime, bool loop) const;

  // Calls fn(event) for every event passed while a state's time goes from `from` to `to` (from
  // itself only with includeFrom), once per pass of a looping clip, in time order; fn returns false
  // to stop.
  template <class F>
  void forEachEventPassed(double from, double to, bool includeFrom, bool loop, F&& fn) const;

 private:
  static constexpr long long kMaxPassesPerStep = 64;  // a tiny looping clip in one huge frame

  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;  // by time
};

template <class F>
void AnimationClip::forEachEventPassed(double from, double to, bool includeFrom, bool loop, F&& fn) const {
  if (events_.empty() || to < from) return;
  // Within a float's rounding: summed frame times land a hair short of an event's time, and it
  // must still fire in the frame that reaches it (and not again in the next).
  auto passed = [&](double at) {
    double e = timeSlack(at);
    return (at > from + e || (includeFrom && at >= from - e)) && at <= to + e;
  };
  if (!loop || length_ <= 0) {
    for (const AnimationEvent& e : events_)
      if (passed(e.time) && !fn(e)) return;
    return;
  }
  double len = length_;
  long long first = static_cast<long long>(std::floor(from / len));
  long long last = static_cast<long long>(std::floor(to / len));
  if (last - first > kMaxPassesPerStep) first = last - kMaxPassesPerStep;
  for (long long pass = first; pass <= last; ++pass)
    for (const AnimationEvent& e : events_)
      if (passed(static_cast<double>(pass) * len + e.time) && !fn(e)) return;
}

// A clip named in scene data; loaded (and checked) when the scene loads.
struct AnimationClipRef {
  const AnimationClip* clip = nullptr;
  explicit operator bool() const { return clip != nullptr; }
  const AnimationClip* operator->() const { return clip; }
};

template <>
struct FieldCodec<AnimationClipRef> {
  static void read(const nlohmann::json& j, AnimationClipRef& v, FieldReader&);
  static nlohmann::json write(const AnimationClipRef& v, FieldWriter&);
};

}  // namespace platform
