/*
 * Builds clips from JSON and answers what a curve or clip gives at a time. fromJson() reads each
 * curve, resolving its property first because that fixes how key values are parsed and how many
 * floats each takes. It then reads and sorts the events and settles the length from the latest
 * time found. Bad data is reported through AssetJson::fail with a pointer to the offending spot.
 * At play time clipTime() maps a state's time into the clip, and keyAt() and sample() look up the
 * curve there.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AssetJson.h"
#include "platform/scene/SceneLoader.h"

namespace platform {

namespace {

using nlohmann::json;

// Clip data names no objects.
struct NoReferences : FieldReader {
  GameObject* resolveObject(const std::string&) override { throw FieldError("a clip cannot refer to objects"); }
};

// Splits a name into base and axis: "rotation.z" gives Rotation with axis 2, and plain "rotation"
// leaves axis at -1. A name such as "scale.w" returns false with c.property already changed;
// readProperty() then overwrites it or fails.
bool transformProperty(const std::string& name, ClipCurve& c) {
  static const std::pair<const char*, ClipProperty> bases[] = {
      {"position", ClipProperty::Position}, {"rotation", ClipProperty::Rotation}, {"scale", ClipProperty::Scale}};
  static const char* axes[] = {".x", ".y", ".z"};
  if (name == "active") {
    c.property = ClipProperty::Active;
    return true;
  }
  for (auto& [base, property] : bases) {
    if (name.rfind(base, 0) != 0) continue;
    std::string rest = name.substr(std::string(base).size());
    c.property = property;
    if (rest.empty()) return true;
    for (int a = 0; a < 3; ++a)
      if (rest == axes[a]) {
        c.axis = a;
        return true;
      }
  }
  return false;
}

void readProperty(ClipCurve& c, const AssetJson& in, const std::string& pointer) {
  // Built-in names are tried first, so a component property called "active" or "position" would
  // not be reached.
  if (transformProperty(c.propertyName, c)) {
    c.width = c.property == ClipProperty::Active || c.axis >= 0 ? 1 : 3;
    c.step = c.step || c.property == ClipProperty::Active;
    return;
  }
  auto kind = PropertyBindings::kindOf(c.propertyName);
  if (!kind)
    in.fail(pointer + "/property", "unknown property \"" + c.propertyName +
                                       "\" (not position, rotation, scale or active, and no component provides it)");
  c.property = ClipProperty::Bound;
  c.boundKind = *kind;
  // Sprite keys are strings kept in sprites, so their width is 0 and values stays empty.
  c.width = *kind == PropertyKind::Float ? 1 : (*kind == PropertyKind::Color ? 4 : 0);
  // Sprites cannot be blended, so they step whatever "interpolation" says.
  c.step = c.step || *kind == PropertyKind::Sprite;
}

void readValue(ClipCurve& c, const json& v, const AssetJson& in, const std::string& pointer) {
  NoReferences none;
  try {
    if (c.property == ClipProperty::Active) {
      bool b = false;
      FieldCodec<bool>::read(v, b, none);
      c.values.push_back(b ? 1.0f : 0.0f);
    } else if (c.property == ClipProperty::Bound && c.boundKind == PropertyKind::Sprite) {
      std::string sprite;
      FieldCodec<std::string>::read(v, sprite, none);
      if (!PropertyBindings::spriteExists(c.propertyName, sprite)) throw FieldError("no sprite named \"" + sprite + "\"");
      c.sprites.push_back(sprite);
    } else if (c.property == ClipProperty::Bound && c.boundKind == PropertyKind::Color) {
      Color col;
      FieldCodec<Color>::read(v, col, none);
      c.values.insert(c.values.end(), {col.r, col.g, col.b, col.a});
    } else if (c.width == 1 || (c.property == ClipProperty::Scale && v.is_number())) {
      float f = 0;
      FieldCodec<float>::read(v, f, none);
      // A single number for a whole scale is repeated for all three axes: 2 becomes 2, 2, 2. With
      // width 1 it is stored once.
      c.values.insert(c.values.end(), static_cast<size_t>(c.width), f);
    } else {
      Vec3 p;
      FieldCodec<Vec3>::read(v, p, none);
      c.values.insert(c.values.end(), {p.x, p.y, p.z});
    }
  } catch (const FieldError& e) {
    // The codecs know nothing of the file, so the key's location is added here.
    in.fail(pointer, e.what());
  }
}

ClipCurve readCurve(const json& j, const AssetJson& in, const std::string& pointer) {
  in.expectKeys(j, {"path", "property", "keys", "interpolation"}, pointer);
  ClipCurve c;
  if (j.contains("path")) c.path = in.text(j, "path", pointer);
  c.propertyName = in.text(j, "property", pointer);
  if (j.contains("interpolation")) {
    std::string mode = in.text(j, "interpolation", pointer);
    if (mode != "linear" && mode != "step") in.fail(pointer + "/interpolation", "expected \"linear\" or \"step\"");
    c.step = mode == "step";
  }
  // Must run before the keys are read, since readValue() relies on property, boundKind and width.
  readProperty(c, in, pointer);
  const json& keys = in.list(j, "keys", pointer);
  // keyAt(), sample() and the length calculation all rely on a curve having at least one key.
  if (keys.empty()) in.fail(pointer + "/keys", "a curve needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string kp = pointer + "/keys/" + std::to_string(i);
    if (!keys[i].is_array() || keys[i].size() != 2 || !keys[i][0].is_number())
      in.fail(kp, "expected a key [time, value]");
    float t = keys[i][0].get<float>();
    // Equal times are allowed and make a jump: with keys at 0, 0.5, 0.5 and 1, time 0.5 takes the
    // second of the pair. The order is what lets keyAt() search by halves.
    if (t < 0 || (!c.times.empty() && t < c.times.back())) in.fail(kp, "key times must start at 0 or later and not go back");
    c.times.push_back(t);
    readValue(c, keys[i][1], in, kp + "/1");
  }
  return c;
}

AnimationEvent readEvent(const json& j, const AssetJson& in, const std::string& pointer) {
  in.expectKeys(j, {"time", "op", "arg"}, pointer);
  AnimationEvent e;
  const json& time = in.required(j, "time", pointer);
  if (!time.is_number()) in.fail(pointer + "/time", "expected a number");
  e.time = time.get<float>();
  e.op = in.text(j, "op", pointer);
  if (j.contains("arg")) {
    auto arg = AssetJson::argOf(j["arg"]);
    if (!arg) in.fail(pointer + "/arg", "expected a number, true/false or a string");
    e.arg = *arg;
  }
  return e;
}

}  // namespace

size_t ClipCurve::keyAt(float t) const {
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

// The first value holds before the first key and the last value after the last. For keys [0, 0]
// and [0.5, 20], time 0.25 gives f = 0.5 and writes 10. A sprite curve writes nothing, having
// width 0.
void ClipCurve::sample(float t, float* out) const {
  size_t i = keyAt(t);
  const float* a = values.data() + i * static_cast<size_t>(width);
  if (step || i + 1 >= times.size() || t <= times[i]) {
    std::copy(a, a + width, out);
    return;
  }
  const float* b = a + width;
  float span = times[i + 1] - times[i];
  float f = span > 0 ? (t - times[i]) / span : 1;
  for (int k = 0; k < width; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const std::string& name, const json& j, const AssetJson& in,
                                                       const std::string& pointer) {
  in.expectKeys(j, {"length", "loop", "curves", "events"}, pointer);
  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = name;
  clip->loop_ = in.flag(j, "loop", false, pointer);
  const json& curves = in.list(j, "curves", pointer);
  for (size_t i = 0; i < curves.size(); ++i)
    clip->curves_.push_back(readCurve(curves[i], in, pointer + "/curves/" + std::to_string(i)));
  const json& events = in.list(j, "events", pointer);
  for (size_t i = 0; i < events.size(); ++i)
    clip->events_.push_back(readEvent(events[i], in, pointer + "/events/" + std::to_string(i)));
  // Passing events in time order depends on this sort; being stable, it keeps events with equal
  // times in file order.
  std::stable_sort(clip->events_.begin(), clip->events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

  float lastKey = 0;
  for (const ClipCurve& c : clip->curves_) lastKey = std::max(lastKey, c.times.back());
  for (const AnimationEvent& e : clip->events_) lastKey = std::max(lastKey, e.time);
  // Without "length" the clip ends at its latest key or event. An explicit length may cut keys
  // off, but events outside it are rejected below.
  clip->length_ = in.number(j, "length", lastKey, pointer);
  if (clip->length_ < 0) in.fail(pointer + "/length", "expected 0 or more seconds");
  for (size_t i = 0; i < clip->events_.size(); ++i)
    if (clip->events_[i].time < 0 || clip->events_[i].time > clip->length_)
      in.fail(pointer + "/events", "event \"" + clip->events_[i].op + "\" lies outside the clip's length");
  return clip;
}

// The loop argument decides, not the clip's own flag. With length 2, state time 5 gives 1 when
// looping and 2 when not; exactly 2 wraps to 0.
float AnimationClip::clipTime(double stateTime, bool loop) const {
  // Also keeps fmod from dividing by zero, which would give NaN.
  if (length_ <= 0) return 0;
  if (!loop) return static_cast<float>(std::min(stateTime, static_cast<double>(length_)));
  return static_cast<float>(std::fmod(stateTime, static_cast<double>(length_)));
}

void FieldCodec<AnimationClipRef>::read(const json& j, AnimationClipRef& v, FieldReader&) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) throw FieldError("expected a clip name or null");
  try {
    // Only a pointer is stored, so the library's clip must outlive this reference.
    v.clip = &AnimationLibrary::clip(j.get<std::string>());
  } catch (const LoadError& e) {
    // Converted so that a clip that fails to load is reported as an error of the field naming it.
    throw FieldError(e.what());
  }
}

json FieldCodec<AnimationClipRef>::write(const AnimationClipRef& v, FieldWriter&) {
  return v.clip ? json(v.clip->name()) : json(nullptr);
}

}  // namespace platform
