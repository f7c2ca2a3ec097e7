/*
 * Reads tween descriptions from scene JSON into SceneTween values, writes them back, and starts
 * live tweens from them. The kind table drives this: a kind's row gives its name and shape, and
 * the shape decides which extra keys are allowed, read and written. Reading checks the keys first,
 * then takes the shape's values, the timing and the completion, throwing FieldError at the first
 * problem. Starting builds the tween for the kind, then applies the shared settings and a
 * completion callback. The "then" ids are only checked here; start leaves playing them to the
 * callback it is given.
 */
#include "platform/tween/SceneTween.h"

#include <set>
#include <nlohmann/json.hpp>

#include "platform/animation/AssetJson.h"
#include "platform/animation/PropertyBindings.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace platform {

namespace {

using nlohmann::json;

// What a kind reads besides the common keys.
enum class Shape { Vector, Number, NumberOrVector, By, Punch, Jump, Colour, Property };

struct KindInfo {
  TweenKind kind;
  const char* name;
  Shape shape;
};

// Names, reading and writing all go through this table. A new kind needs a row here and a case in
// makeTween, or it can't be read from data or started.
const KindInfo kKinds[] = {
    {TweenKind::Move, "move", Shape::Vector},
    {TweenKind::LocalMove, "localMove", Shape::Vector},
    {TweenKind::MoveX, "moveX", Shape::Number},
    {TweenKind::MoveY, "moveY", Shape::Number},
    {TweenKind::MoveZ, "moveZ", Shape::Number},
    {TweenKind::LocalMoveX, "localMoveX", Shape::Number},
    {TweenKind::LocalMoveY, "localMoveY", Shape::Number},
    {TweenKind::LocalMoveZ, "localMoveZ", Shape::Number},
    {TweenKind::Scale, "scale", Shape::NumberOrVector},
    {TweenKind::ScaleX, "scaleX", Shape::Number},
    {TweenKind::ScaleY, "scaleY", Shape::Number},
    {TweenKind::ScaleZ, "scaleZ", Shape::Number},
    {TweenKind::Rotate, "rotate", Shape::Vector},
    {TweenKind::LocalRotate, "localRotate", Shape::Vector},
    {TweenKind::RotateBy, "rotateBy", Shape::By},
    {TweenKind::RotateByWorld, "rotateByWorld", Shape::By},
    {TweenKind::PunchPosition, "punchPosition", Shape::Punch},
    {TweenKind::PunchScale, "punchScale", Shape::Punch},
    {TweenKind::LocalJump, "localJump", Shape::Jump},
    {TweenKind::Color, "color", Shape::Colour},
    {TweenKind::Fade, "fade", Shape::Number},
    {TweenKind::Fill, "fill", Shape::Number},
    {TweenKind::FieldOfView, "fieldOfView", Shape::Number},
    {TweenKind::Property, "property", Shape::Property},
};

// Keys allowed for every kind. A key read outside readShape has to be listed here, or the
// unknown-key check refuses the tween before the key is read.
const std::set<std::string> kCommonKeys = {"id",    "kind",     "duration", "delay",    "ease",       "amplitude",
                                           "period", "loops",   "loopType", "relative", "unscaled",   "autoplay",
                                           "onComplete", "then"};
// Positions in this list are cast to LoopMode when reading and used as the index when writing, so
// the order has to match that enum's values.
const std::vector<std::string> kLoopTypes = {"restart", "yoyo", "incremental"};

const KindInfo& infoOf(TweenKind kind) {
  for (const KindInfo& k : kKinds)
    if (k.kind == kind) return k;
  // Reached only by a kind without a row, which then passes for "move".
  return kKinds[0];
}

// The match is exact, including case. The result refers to the static table, so callers can keep
// the reference.
const KindInfo& kindNamed(const json& j) {
  if (!j.is_string()) throw FieldError("kind: expected a tween kind such as \"localMove\"");
  for (const KindInfo& k : kKinds)
    if (j.get<std::string>() == k.name) return k;
  throw FieldError("unknown tween kind \"" + j.get<std::string>() + "\"");
}

// The keys a shape adds to the common ones. They have to agree with what readShape reads and
// writeShape writes, or written data would be refused when read back.
std::set<std::string> shapeKeys(Shape shape) {
  switch (shape) {
    case Shape::By: return {"by"};
    case Shape::Punch: return {"punch", "vibrato", "elasticity"};
    case Shape::Jump: return {"to", "jumpPower", "jumps"};
    case Shape::Property: return {"property", "to"};
    default: return {"to"};
  }
}

// Reads one key, naming it in any error.
template <class T>
void readKey(const json& j, const char* key, T& out, FieldReader& r) {
  auto it = j.find(key);
  // A missing key leaves out as it came in, which is how the defaults of SceneTween survive.
  if (it == j.end()) return;
  try {
    FieldCodec<T>::read(*it, out, r);
  } catch (const FieldError& e) {
    // The key goes in front of the codec's message, and the list reader puts the index before
    // that, so an error can read "tween 2: delay: ...".
    throw FieldError(std::string(key) + ": " + e.what());
  }
}

// Separate from readKey because that one accepts a missing key silently. The result refers into j,
// so it is valid only as long as j is.
const json& required(const json& j, const char* key, const char* kindName) {
  auto it = j.find(key);
  if (it == j.end()) throw FieldError(std::string("a ") + kindName + " tween needs \"" + key + "\"");
  return *it;
}

void readShape(const json& j, const KindInfo& k, SceneTween& v, FieldReader& r) {
  switch (k.shape) {
    case Shape::Vector: required(j, "to", k.name); readKey(j, "to", v.vector, r); break;
    case Shape::Number: required(j, "to", k.name); readKey(j, "to", v.number, r); break;
    case Shape::NumberOrVector:
      // A single number means a uniform scale: 2 becomes (2, 2, 2). makeTween and writeShape use
      // only the vector, so the number form is not kept when writing.
      if (required(j, "to", k.name).is_number()) {
        readKey(j, "to", v.number, r);
        v.vector = {v.number, v.number, v.number};
      } else {
        readKey(j, "to", v.vector, r);
      }
      break;
    case Shape::By: required(j, "by", k.name); readKey(j, "by", v.vector, r); break;
    case Shape::Punch:
      required(j, "punch", k.name);
      readKey(j, "punch", v.vector, r);
      readKey(j, "vibrato", v.vibrato, r);
      readKey(j, "elasticity", v.elasticity, r);
      break;
    case Shape::Jump:
      required(j, "to", k.name);
      required(j, "jumpPower", k.name);
      readKey(j, "to", v.vector, r);
      readKey(j, "jumpPower", v.jumpPower, r);
      readKey(j, "jumps", v.jumps, r);
      // Checked here so that bad data gives an error; JumpTrack itself would quietly raise the
      // count to 1.
      if (v.jumps < 1) throw FieldError("jumps: expected at least 1");
      break;
    case Shape::Colour: required(j, "to", k.name); readKey(j, "to", v.color, r); break;
    case Shape::Property:
      required(j, "property", k.name);
      required(j, "to", k.name);
      readKey(j, "property", v.property, r);
      readKey(j, "to", v.number, r);
      break;
  }
  // Fill and field of view are float properties with fixed names, so they share the check for the
  // property kind, whose name has just been read above. A name that no component provides as a
  // float fails at load instead of when the tween starts.
  bool needsFloat = k.kind == TweenKind::Fill || k.kind == TweenKind::FieldOfView || k.kind == TweenKind::Property;
  std::string property = k.kind == TweenKind::Fill          ? PropertyBindings::kFill
                         : k.kind == TweenKind::FieldOfView ? PropertyBindings::kFieldOfView
                                                            : v.property;
  if (needsFloat && PropertyBindings::kindOf(property) != PropertyKind::Float)
    throw FieldError("no component provides a number property \"" + property + "\"");
  // Fade takes a number but is held to the same condition as color: a colour property has to
  // exist.
  if ((k.kind == TweenKind::Color || k.kind == TweenKind::Fade) &&
      PropertyBindings::kindOf(PropertyBindings::kColor) != PropertyKind::Color)
    throw FieldError("no component provides a colour to tween");
}

void readTiming(const json& j, SceneTween& v, FieldReader& r) {
  readKey(j, "duration", v.duration, r);
  readKey(j, "delay", v.delay, r);
  if (v.duration < 0) throw FieldError("duration: expected 0 or more seconds");
  if (v.delay < 0) throw FieldError("delay: expected 0 or more seconds");
  // The ease is read first because EaseCurve::of fills in its usual amplitude and period. The two
  // keys after it then override those values; read earlier, they would be overwritten.
  Ease ease = kDefaultEase;
  readKey(j, "ease", ease, r);
  v.ease = EaseCurve::of(ease);
  readKey(j, "amplitude", v.ease.amplitude, r);
  readKey(j, "period", v.ease.period, r);
  readKey(j, "loops", v.loops, r);
  // Zero passes and anything below kLoopForever are refused, so 0 and -2 both fail while -1 and 1
  // are accepted.
  if (v.loops == 0 || v.loops < kLoopForever) throw FieldError("loops: expected -1 (forever) or at least 1");
  if (auto it = j.find("loopType"); it != j.end()) {
    // loopType doesn't go through readKey, so the key is put in front of the message by hand.
    try {
      v.loopMode = static_cast<LoopMode>(readEnum(*it, kLoopTypes));
    } catch (const FieldError& e) {
      throw FieldError(std::string("loopType: ") + e.what());
    }
  }
  readKey(j, "relative", v.relative, r);
  readKey(j, "unscaled", v.unscaled, r);
  readKey(j, "autoplay", v.autoplay, r);
}

Arg argFrom(const json& j) {
  if (auto a = AssetJson::argOf(j)) return *a;
  throw FieldError("onComplete: arg must be a number, true/false or a string");
}

// The receiver must have a behaviour with the operation, taking the argument given.
void checkReceiver(GameObject& receiver, const std::string& op, const Arg& arg) {
  for (auto& c : receiver.components()) {
    // Destroyed components and those that aren't behaviours don't count as receivers.
    if (c->destroyed() || !c->type().isBehaviour) continue;
    const OpInfo* info = c->type().op(op);
    if (!info) continue;
    // The first behaviour found with the operation decides: its argument kind has to accept arg,
    // and later components are not looked at.
    if (!coerceArg(info->argKind, arg))
      throw FieldError("onComplete: " + c->typeName() + "." + op + " takes a " + argKindName(info->argKind) +
                       " argument");
    return;
  }
  throw FieldError("onComplete: no behaviour of \"" + receiver.name() + "\" has an operation \"" + op + "\"");
}

// Fills in the message sent on completion. The receiver is looked up and checked at once, so it
// needs to have its behaviours by the time this runs. An explicit null counts the same as no
// onComplete at all.
void readCompletion(const json& j, SceneTween& v, FieldReader& r) {
  auto it = j.find("onComplete");
  if (it == j.end() || it->is_null()) return;
  const json& c = *it;
  if (!c.is_object() || !c.contains("object") || !c.contains("op") || !c["op"].is_string())
    throw FieldError("onComplete: expected {\"object\": reference, \"op\": name, \"arg\": optional}");
  for (auto& [k, _] : c.items())
    if (k != "object" && k != "op" && k != "arg") throw FieldError("onComplete: unknown key \"" + k + "\"");
  readKey(c, "object", v.completionObject, r);
  // checkReceiver dereferences the object below, so a null reference has to stop here.
  if (!v.completionObject) throw FieldError("onComplete: object must not be null");
  v.completionOp = c["op"].get<std::string>();
  // Without "arg" the default Arg is passed on, and checkReceiver still tests it against what the
  // operation takes.
  v.completionArg = c.contains("arg") ? argFrom(c["arg"]) : Arg{};
  checkReceiver(*v.completionObject, v.completionOp, v.completionArg);
}

// The mirror of readShape: it writes the same keys from the same fields, so what is written can be
// read again.
void writeShape(const KindInfo& k, const SceneTween& v, json& j, FieldWriter& w) {
  switch (k.shape) {
    case Shape::Vector: case Shape::NumberOrVector: j["to"] = FieldCodec<Vec3>::write(v.vector, w); break;
    case Shape::Number: j["to"] = v.number; break;
    case Shape::By: j["by"] = FieldCodec<Vec3>::write(v.vector, w); break;
    case Shape::Punch:
      j["punch"] = FieldCodec<Vec3>::write(v.vector, w);
      j["vibrato"] = v.vibrato;
      j["elasticity"] = v.elasticity;
      break;
    case Shape::Jump:
      j["to"] = FieldCodec<Vec3>::write(v.vector, w);
      j["jumpPower"] = v.jumpPower;
      j["jumps"] = v.jumps;
      break;
    case Shape::Colour: j["to"] = FieldCodec<Color>::write(v.color, w); break;
    case Shape::Property: j["property"] = v.property; j["to"] = v.number; break;
  }
}

// Picks the factory for the kind and hands it the field that readShape filled: vector, number or
// color. Only the target values and the duration are set here; start adds the rest for all kinds
// alike.
Tween makeTween(const SceneTween& v, GameObject& o) {
  float d = v.duration;
  switch (v.kind) {
    case TweenKind::Move: return Tween::moveTo(o, v.vector, d);
    case TweenKind::LocalMove: return Tween::moveLocalTo(o, v.vector, d);
    case TweenKind::MoveX: return Tween::moveAxisTo(o, Axis::X, v.number, d);
    case TweenKind::MoveY: return Tween::moveAxisTo(o, Axis::Y, v.number, d);
    case TweenKind::MoveZ: return Tween::moveAxisTo(o, Axis::Z, v.number, d);
    case TweenKind::LocalMoveX: return Tween::moveLocalAxisTo(o, Axis::X, v.number, d);
    case TweenKind::LocalMoveY: return Tween::moveLocalAxisTo(o, Axis::Y, v.number, d);
    case TweenKind::LocalMoveZ: return Tween::moveLocalAxisTo(o, Axis::Z, v.number, d);
    case TweenKind::Scale: return Tween::scaleTo(o, v.vector, d);
    case TweenKind::ScaleX: return Tween::scaleAxisTo(o, Axis::X, v.number, d);
    case TweenKind::ScaleY: return Tween::scaleAxisTo(o, Axis::Y, v.number, d);
    case TweenKind::ScaleZ: return Tween::scaleAxisTo(o, Axis::Z, v.number, d);
    case TweenKind::Rotate: return Tween::rotateTo(o, v.vector, d);
    case TweenKind::LocalRotate: return Tween::rotateLocalTo(o, v.vector, d);
    // The two By kinds differ only in space: the object's own axes here, the world axes below.
    case TweenKind::RotateBy: return Tween::rotateBy(o, v.vector, d, Space::Self);
    case TweenKind::RotateByWorld: return Tween::rotateBy(o, v.vector, d, Space::World);
    case TweenKind::PunchPosition: return Tween::punchPosition(o, v.vector, d, v.vibrato, v.elasticity);
    case TweenKind::PunchScale: return Tween::punchScale(o, v.vector, d, v.vibrato, v.elasticity);
    case TweenKind::LocalJump: return Tween::jumpLocalTo(o, v.vector, v.jumpPower, v.jumps, d);
    case TweenKind::Color: return Tween::colorTo(o, v.color, d);
    case TweenKind::Fade: return Tween::fadeTo(o, v.number, d);
    case TweenKind::Fill: return Tween::fillTo(o, v.number, d);
    case TweenKind::FieldOfView: return Tween::fieldOfViewTo(o, v.number, d);
    case TweenKind::Property: return Tween::propertyTo(o, v.property, v.number, d);
  }
  // Reached only for a value outside the enum, giving a default Tween.
  return {};
}

}  // namespace

const char* tweenKindName(TweenKind kind) { return infoOf(kind).name; }

Tween SceneTween::start(GameObject& object, std::function<void()> afterCompletion) const {
  Tween t = makeTween(*this, object);
  t.ease(ease).delay(delay).loops(loops, loopMode).relative(relative).unscaled(unscaled).keepAfterComplete();
  // The callback holds its own copies of receiver, operation and argument, so it doesn't depend on
  // this SceneTween still existing when the tween ends.
  t.onComplete([receiver = completionObject, op = completionOp, arg = completionArg, after = std::move(afterCompletion)] {
    if (!op.empty())
      if (GameObject* o = receiver.get()) o->sendMessage(op, arg);
    if (after) after();
  });
  return t;
}

void FieldCodec<SceneTween>::read(const json& j, SceneTween& v, FieldReader& r) {
  if (!j.is_object() || !j.contains("kind")) throw FieldError("expected a tween object with a \"kind\"");
  // Starting from defaults keeps values of an earlier read from leaking into keys that are missing
  // now. It also means v is already changed if a later step throws.
  v = SceneTween{};
  const KindInfo& k = kindNamed(j["kind"]);
  v.kind = k.kind;
  // The kind has to be known before the keys can be judged: "by" is fine for rotateBy but an error
  // for move. Refusing strangers turns a misspelt optional key into an error instead of a silent
  // default.
  std::set<std::string> allowed = shapeKeys(k.shape);
  for (auto& [key, _] : j.items())
    if (!kCommonKeys.count(key) && !allowed.count(key))
      throw FieldError("unknown key \"" + key + "\" of a " + k.name + " tween");
  readKey(j, "id", v.id, r);
  readShape(j, k, v, r);
  readTiming(j, v, r);
  readCompletion(j, v, r);
  readKey(j, "then", v.then, r);
}

// Writes every common setting, even at its default, so the data doesn't depend on the defaults
// staying the same. Amplitude and period are included, which keeps the exact curve when it is read
// again.
json FieldCodec<SceneTween>::write(const SceneTween& v, FieldWriter& w) {
  const KindInfo& k = infoOf(v.kind);
  json j = {{"id", v.id},
            {"kind", k.name},
            {"duration", v.duration},
            {"delay", v.delay},
            {"ease", easeName(v.ease.ease)},
            {"amplitude", v.ease.amplitude},
            {"period", v.ease.period},
            {"loops", v.loops},
            {"loopType", kLoopTypes[static_cast<size_t>(v.loopMode)]},
            {"relative", v.relative},
            {"unscaled", v.unscaled},
            {"autoplay", v.autoplay},
            {"then", v.then}};
  writeShape(k, v, j, w);
  // Left out unless both parts are set, because reading rejects an onComplete whose object is
  // null.
  if (!v.completionOp.empty() && v.completionObject) {
    j["onComplete"] = {{"object", FieldCodec<Ref<GameObject>>::write(v.completionObject, w)}, {"op", v.completionOp}};
    // An empty argument is shown by the missing key; argFrom is only called when "arg" is present.
    if (!std::holds_alternative<std::monostate>(v.completionArg)) j["onComplete"]["arg"] = AssetJson::argJson(v.completionArg);
  }
  return j;
}

void FieldCodec<std::vector<SceneTween>>::read(const json& j, std::vector<SceneTween>& v, FieldReader& r) {
  if (!j.is_array()) throw FieldError("expected a list of tweens");
  // Reading goes into a separate list that is moved to v at the very end, so an error in any entry
  // leaves v as it was.
  std::vector<SceneTween> specs(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      FieldCodec<SceneTween>::read(j[i], specs[i], r);
    } catch (const FieldError& e) {
      throw FieldError("tween " + std::to_string(i) + ": " + e.what());
    }
  }
  // All ids are gathered before any "then" is checked, so a tween may name one further down the
  // list: entry 0 can lead to entry 1, or back to itself.
  std::set<std::string> ids;
  for (const SceneTween& s : specs) ids.insert(s.id);
  for (size_t i = 0; i < specs.size(); ++i)
    for (const std::string& next : specs[i].then)
      if (!ids.count(next)) throw FieldError("tween " + std::to_string(i) + ": then: no tween with id \"" + next + "\"");
  v = std::move(specs);
}

json FieldCodec<std::vector<SceneTween>>::write(const std::vector<SceneTween>& v, FieldWriter& w) {
  json a = json::array();
  for (const SceneTween& s : v) a.push_back(FieldCodec<SceneTween>::write(s, w));
  return a;
}

}  // namespace platform
