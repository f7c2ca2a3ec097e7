#pragma once
// Any float reached through a getter and a setter (fill amounts, fields of view, effect strengths).

#include <functional>

#include "platform/tween/TweenTrack.h"

namespace platform {

class FloatTrack : public TweenTrack {
 public:
  FloatTrack(std::function<float()> get, std::function<void(float)> set, float end);

  void begin(bool relative) override;
  void apply(float t, int cycle) override;

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  float end_;
  float start_ = 0;
};

}  // namespace platform
