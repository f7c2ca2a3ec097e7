#pragma once
// The glow of a picture, worked out on the CPU from a quarter-size copy of it: the bright parts
// (luminance over a threshold, with a soft knee so highlights fade in instead of popping),
// averaged down to an eighth of the size (the tight glow), that blurred (the wide glow, a 9-tap
// Gaussian read as five filtered taps a pass), and the two mixed at the glow's intensity. Each
// step samples as a GL's bilinear filtering with clamped edges would. The picture is small (320x180
// texels at 720p) and the glow is read back anyway to find where it is lit: a software GL spends
// more setting up and waiting on four tiny passes than a CPU spends filtering it, the more so as
// rows with nothing bright in them are skipped.

#include <cstdint>
#include <vector>

#include "platform/gpu/DrawList.h"

namespace platform {

class GlowFilter {
 public:
  // `quarter`: width x height texels of RGBA8, rows bottom first. Fills glow() with glowWidth x
  // glowHeight texels of RGBA8 in the same order, alpha 0; false (and all black) where nothing is
  // bright enough to glow.
  bool run(const uint8_t* quarter, int width, int height, int glowWidth, int glowHeight, const BloomSettings& settings);
  const std::vector<uint8_t>& glow() const { return glow_; }

  // Red, green, blue and an unused lane: one texel a vector register, so that a tap is one
  // multiply-add however the compiler vectorises.
  typedef float Texel __attribute__((vector_size(16)));

 private:
  // One output texel's share of an input texel along one axis.
  struct Tap {
    int from;
    float weight;
  };
  // Output texel o along an axis takes taps [first[o], first[o + 1]).
  struct Taps {
    std::vector<Tap> taps;
    std::vector<uint32_t> first;
    int outputs() const { return static_cast<int>(first.size()) - 1; }
  };
  struct Sample {
    float offset, weight;  // in input texels from the output texel's centre
  };
  // A picture of texels, and which of its rows hold anything but black.
  struct Layer {
    std::vector<Texel> texels;
    std::vector<uint8_t> rowLit;
    int width = 0, height = 0;
    void reset(int w, int h);
    Texel* row(int y) { return texels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    const Texel* row(int y) const { return texels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  };

  struct TapsKey {
    int width = 0, height = 0, glowWidth = 0, glowHeight = 0;
    float radius = -1;
    bool operator==(const TapsKey&) const = default;
  };

  static void build(Taps& into, int inputs, int outputs, const Sample* samples, int count);
  void buildTaps(int width, int height, int glowWidth, int glowHeight, float radius);
  void scaleByLuminance(float threshold);
  bool keepBright(const uint8_t* quarter, int width, int height);
  static void filterRows(const Layer& in, const Taps& taps, Layer& out);
  static void filterColumns(const Layer& in, const Taps& taps, Layer& out);
  void mix(float intensity);

  static constexpr int kLuminanceSteps = 4080;  // 255 x 16
  std::vector<float> scale_;  // what a texel's channels are multiplied by, by its luminance
  float scaledFor_ = -1;      // the threshold scale_ is for
  Taps down_[2], blur_[2];    // across, up
  TapsKey tapsFor_;           // what they were made for
  Layer bright_, half_, tight_, wide_, wider_;
  std::vector<uint8_t> glow_;
};

}  // namespace platform
