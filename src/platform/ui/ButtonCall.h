#pragma once
// One click listener set in scene data: call operation `op` (with `arg`, if any) on the object
// `target`, as a message to its behaviours.
//
//   "onClick": [{"target": "GameController", "op": "Play"}, {"target": "@12", "op": "select_val", "arg": 3}]

#include <string>

#include "platform/core/Arg.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {

struct ButtonCall {
  Ref<GameObject> target;
  std::string op;
  Arg arg;

  // A target that is gone or has no such operation: a log line, and the next listener runs.
  void invoke() const;
};

}  // namespace platform::ui

namespace platform {

template <>
struct FieldCodec<ui::ButtonCall> {
  static void read(const nlohmann::json& j, ui::ButtonCall& v, FieldReader& r);
  static nlohmann::json write(const ui::ButtonCall& v, FieldWriter& w);
};

}  // namespace platform
