/*
 * Sends a button's bound operation to its target, and converts such calls from and to scene JSON.
 * Reading fills in target, operation and argument, then tests them against the target's
 * behaviours, so a wrong name or argument kind fails at load rather than at the press.
 */
#include "platform/ui/ButtonCall.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform::ui {

void ButtonCall::invoke() const {
  GameObject* object = target.get();
  if (!object) {
    Log::warning("a button calls " + op + " on an object that is gone");
    return;
  }
  object->sendMessage(op, arg);
}

}  // namespace platform::ui

namespace platform {

namespace {

Arg argFromJson(const nlohmann::json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  // Must come before the general number test, which integers pass too: 3 stays an int, while 3.5
  // falls through to float.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  throw FieldError("a click argument must be a number, a boolean or a string");
}

nlohmann::json argToJson(const Arg& a) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        // The empty argument has no JSON value of its own, so it becomes null, which argFromJson
        // turns back into an empty one.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
        else return v;
      },
      a);
}

// The call must reach a behaviour of the target that has the operation and takes the argument;
// else the button would only log an error when pressed.
void checkReceiver(const GameObject& target, const std::string& op, const Arg& arg) {
  const OpInfo* found = nullptr;
  for (auto& c : target.components()) {
    if (c->destroyed() || !c->type().isBehaviour) continue;
    const OpInfo* info = c->type().op(op);
    if (!info) continue;
    // One behaviour that takes the argument is enough, even if an earlier one with the same
    // operation refused it.
    if (coerceArg(info->argKind, arg)) return;
    // Remembered so that the error can tell a wrong argument kind from an operation that no
    // behaviour has.
    found = info;
  }
  if (found)
    throw FieldError("operation " + op + " of object \"" + target.name() + "\" takes an argument of kind " +
                     argKindName(found->argKind) + ", not " + argKindName(argKindOf(arg)));
  throw FieldError("object \"" + target.name() + "\" has no behaviour with an operation " + op);
}

}  // namespace

void FieldCodec<ui::ButtonCall>::read(const nlohmann::json& j, ui::ButtonCall& v, FieldReader& r) {
  if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string())
    throw FieldError("a click listener needs {\"target\": object, \"op\": operation name}");
  FieldCodec<Ref<GameObject>>::read(j["target"], v.target, r);
  v.op = j["op"].get<std::string>();
  v.arg = j.contains("arg") ? argFromJson(j["arg"]) : Arg{};
  // A reference that yields no object here is not checked; invoke() then logs at the press if it
  // is still empty.
  if (const GameObject* target = v.target.get()) checkReceiver(*target, v.op, v.arg);
}

nlohmann::json FieldCodec<ui::ButtonCall>::write(const ui::ButtonCall& v, FieldWriter& w) {
  nlohmann::json out{{"target", FieldCodec<Ref<GameObject>>::write(v.target, w)}, {"op", v.op}};
  // Index 0 is the empty argument; leaving the key out reads back as the same Arg{}.
  if (v.arg.index() != 0) out["arg"] = argToJson(v.arg);
  return out;
}

}  // namespace platform
