#include "platform/ui/ButtonCall.h"

#include <nlohmann/json.hpp>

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
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  throw FieldError("a click argument must be a number, a boolean or a string");
}

nlohmann::json argToJson(const Arg& a) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
        else return v;
      },
      a);
}

}  // namespace

void FieldCodec<ui::ButtonCall>::read(const nlohmann::json& j, ui::ButtonCall& v, FieldReader& r) {
  if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string())
    throw FieldError("a click listener needs {\"target\": object, \"op\": operation name}");
  FieldCodec<Ref<GameObject>>::read(j["target"], v.target, r);
  v.op = j["op"].get<std::string>();
  v.arg = j.contains("arg") ? argFromJson(j["arg"]) : Arg{};
}

nlohmann::json FieldCodec<ui::ButtonCall>::write(const ui::ButtonCall& v, FieldWriter& w) {
  nlohmann::json out{{"target", FieldCodec<Ref<GameObject>>::write(v.target, w)}, {"op", v.op}};
  if (v.arg.index() != 0) out["arg"] = argToJson(v.arg);
  return out;
}

}  // namespace platform
