#pragma once
// A tween set up in scene data on an object (see TweenAnimation), e.g.
//
//   {"id": "move_1", "kind": "localMove", "to": [0, 1, 0], "duration": 1, "delay": 0.5,
//    "ease": "OutBack", "loops": 2, "loopType": "yoyo", "autoplay": false,
//    "onComplete": {"object": "@controller", "op": "BarActive"}, "then": ["scale_1"]}
//
// Kinds and what they take besides the common keys (id, kind, duration, delay, ease, amplitude,
// period, loops, loopType, relative, unscaled, autoplay, onComplete, then):
//   move, localMove                      "to": [x, y, z]
//   moveX..Z, localMoveX..Z, scaleX..Z   "to": number
//   scale                                "to": number or [x, y, z]
//   rotate, localRotate                  "to": Euler degrees, the shortest way
//   rotateBy, rotateByWorld              "by": Euler degrees added about own / world axes
//   punchPosition, punchScale            "punch": [x, y, z], "vibrato" (10), "elasticity" (1)
//   localJump                            "to": [x, y, z], "jumpPower", "jumps" (1)
//   color                                "to": colour
//   fade, fill, fieldOfView              "to": number
//   property                             "property": name, "to": number

#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class Tween;

enum class TweenKind {
  Move, LocalMove, MoveX, MoveY, MoveZ, LocalMoveX, LocalMoveY, LocalMoveZ,
  Scale, ScaleX, ScaleY, ScaleZ,
  Rotate, LocalRotate, RotateBy, RotateByWorld,
  PunchPosition, PunchScale, LocalJump,
  Color, Fade, Fill, FieldOfView, Property,
};

struct SceneTween {
  std::string id;
  TweenKind kind = TweenKind::LocalMove;
  Vec3 vector{};       // to / by / punch
  float number = 0;    // to, for the kinds that take a number
  Color color{};
  std::string property;
  int vibrato = 10;
  float elasticity = 1;
  float jumpPower = 1;
  int jumps = 1;
  float duration = 1;
  float delay = 0;
  EaseCurve ease = EaseCurve::of(kDefaultEase);
  int loops = 1;
  LoopMode loopMode = LoopMode::Restart;
  bool relative = false;
  bool unscaled = false;
  bool autoplay = true;
  Ref<GameObject> completionObject;
  std::string completionOp;
  Arg completionArg;
  std::vector<std::string> then;  // ids of the same list played when this one completes

  // Starts the tween on object (kept after it ends so it can be restarted). Completion is the
  // message and then, after it, whatever fn does.
  Tween start(GameObject& object, std::function<void()> afterCompletion) const;
};

const char* tweenKindName(TweenKind kind);

template <>
struct FieldCodec<SceneTween> {
  static void read(const nlohmann::json& j, SceneTween& v, FieldReader& r);
  static nlohmann::json write(const SceneTween& v, FieldWriter& w);
};

// The list checks that every id named in "then" is in it.
template <>
struct FieldCodec<std::vector<SceneTween>> {
  static void read(const nlohmann::json& j, std::vector<SceneTween>& v, FieldReader& r);
  static nlohmann::json write(const std::vector<SceneTween>& v, FieldWriter& w);
};

}  // namespace platform
