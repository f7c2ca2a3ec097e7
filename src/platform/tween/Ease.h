#pragma once
// Easing curves: how a tween's progress (0..1 of its duration) maps to the share of the way from
// its start value to its end value. Back and Elastic overshoot, so the result may leave 0..1.

#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace platform {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

// The ease every tween has unless it says otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// An ease with its two shape parameters. Back reads amplitude as its overshoot; Elastic reads
// amplitude (at least 1) and period (a share of the duration); the Flash family reads amplitude as
// the number of flashes (rounded to an odd count, so it ends at the end value). The others ignore them.
struct EaseCurve {
  Ease ease = kDefaultEase;
  float amplitude = 0;
  float period = 0;

  // The curve with the ease's usual parameters.
  static EaseCurve of(Ease ease);
  float operator()(float t) const;
};

float defaultAmplitude(Ease ease);
float defaultPeriod(Ease ease);

const char* easeName(Ease ease);
// False when no ease has that name.
bool easeFromName(const std::string& name, Ease& out);
const std::vector<std::string>& easeNames();

// Eases are written in data by name ("OutBack").
template <>
struct FieldCodec<Ease> {
  static void read(const nlohmann::json& j, Ease& v, FieldReader&);
  static nlohmann::json write(Ease v, FieldWriter&) { return easeName(v); }
};

}  // namespace platform
