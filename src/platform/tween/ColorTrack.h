#pragma once
// Any colour reached through a getter and a setter (sprites, images, materials): the whole colour,
// or only its alpha (a fade keeps whatever tint the colour has meanwhile).

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenTrack.h"

namespace platform {

enum class ColorChannels { All, AlphaOnly };

class ColorTrack : public TweenTrack {
 public:
  ColorTrack(std::function<Color()> get, std::function<void(Color)> set, Color end, ColorChannels channels);

  void begin(bool relative) override;
  void apply(float t, int cycle) override;

 private:
  std::function<Color()> get_;
  std::function<void(Color)> set_;
  Color end_;
  ColorChannels channels_;
  Color start_{};
};

}  // namespace platform
