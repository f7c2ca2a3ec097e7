#include "platform/gpu/GlowFilter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kTightShare = 0.55f, kWideShare = 0.65f;

size_t texelsOf(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height); }

// Settings come from scene data and tweens: a value that is not a number, or a radius so large
// that a tap's texel overflows an int, must not reach a float-to-int conversion. (A radius of 64
// already spreads each texel some 200 texels.)
float within(float value, float lowest, float highest, float otherwise) {
  return std::isfinite(value) ? std::clamp(value, lowest, highest) : otherwise;
}

}  // namespace

void GlowFilter::Layer::reset(int w, int h) {
  width = w;
  height = h;
  texels.assign(texelsOf(w, h), Texel{});
  rowLit.assign(static_cast<size_t>(h), 0);
}

// Where output texel o's samples fall, as bilinear filtering weighs the two input texels either
// side of each (clamped to the edge), the output spread evenly over the input. Taps on the same
// input texel are merged.
void GlowFilter::build(Taps& into, int inputs, int outputs, const Sample* samples, int count) {
  into.taps.clear();
  into.first.assign(1, 0);
  const float scale = static_cast<float>(inputs) / static_cast<float>(outputs);
  const auto add = [&](int from, float weight) {
    from = std::clamp(from, 0, inputs - 1);
    auto own = into.taps.begin() + into.first.back();
    auto same = std::find_if(own, into.taps.end(), [&](const Tap& t) { return t.from == from; });
    if (same != into.taps.end())
      same->weight += weight;
    else
      into.taps.push_back({from, weight});
  };
  for (int o = 0; o < outputs; ++o) {
    const float centre = (static_cast<float>(o) + 0.5f) * scale;
    for (int s = 0; s < count; ++s) {
      const float at = centre + samples[s].offset - 0.5f;
      const float below = std::floor(at), toNext = at - below;
      const int i = static_cast<int>(below);
      add(i, samples[s].weight * (1 - toNext));
      add(i + 1, samples[s].weight * toNext);
    }
    into.first.push_back(static_cast<uint32_t>(into.taps.size()));
  }
}

// What of each texel glows: its colour scaled by how far its luminance is over the threshold
// (a pastel pink wall must not glow, a white highlight must), at most white. The scale depends
// on luminance alone: looked up by a fixed-point luminance, 1/4080 a step.
void GlowFilter::scaleByLuminance(float threshold) {
  if (threshold == scaledFor_ && !scale_.empty()) return;
  scaledFor_ = threshold;
  const float knee = std::max(0.35f * (1 - threshold), 0.01f);
  const float gain = 1 / std::max(1 - threshold, 0.05f);
  scale_.resize(kLuminanceSteps + 1);
  for (int i = 0; i <= kLuminanceSteps; ++i) {
    const float luminance = (static_cast<float>(i) + 0.5f) / kLuminanceSteps;
    const float over = luminance - threshold;
    const float soft = std::clamp(over + knee, 0.0f, 2 * knee);
    const float amount = std::max(soft * soft / (4 * knee), over) / luminance * gain;
    scale_[static_cast<size_t>(i)] = amount / 255;  // applied to 8-bit channels
  }
}

bool GlowFilter::keepBright(const uint8_t* quarter, int width, int height) {
  const Texel one{1, 1, 1, 1};
  bright_.reset(width, height);
  bool any = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* texel = quarter + texelsOf(width, y) * 4;
    Texel* out = bright_.row(y);
    bool lit = false;
    for (int x = 0; x < width; ++x, texel += 4) {
      // Rec. 709 weights in 16 bits (they sum to 65536), to a step of the table.
      const uint32_t luminance = (texel[0] * 13933u + texel[1] * 46871u + texel[2] * 4732u) >> 12;
      const float scale = scale_[luminance];
      if (scale <= 0) continue;
      const Texel glow = Texel{float(texel[0]), float(texel[1]), float(texel[2]), 0} * scale;
      out[x] = glow > one ? one : glow;
      lit = true;
    }
    bright_.rowLit[static_cast<size_t>(y)] = lit;
    any = any || lit;
  }
  return any;
}

void GlowFilter::filterRows(const Layer& in, const Taps& taps, Layer& out) {
  out.reset(taps.outputs(), in.height);
  for (int y = 0; y < in.height; ++y) {
    if (!in.rowLit[static_cast<size_t>(y)]) continue;
    const Texel* from = in.row(y);
    Texel* to = out.row(y);
    for (int x = 0; x < out.width; ++x) {
      Texel sum{};
      for (uint32_t k = taps.first[static_cast<size_t>(x)]; k < taps.first[static_cast<size_t>(x) + 1]; ++k)
        sum += from[taps.taps[k].from] * taps.taps[k].weight;
      to[x] = sum;
    }
    out.rowLit[static_cast<size_t>(y)] = 1;
  }
}

void GlowFilter::filterColumns(const Layer& in, const Taps& taps, Layer& out) {
  out.reset(in.width, taps.outputs());
  for (int y = 0; y < out.height; ++y) {
    Texel* to = out.row(y);
    for (uint32_t k = taps.first[static_cast<size_t>(y)]; k < taps.first[static_cast<size_t>(y) + 1]; ++k) {
      const Tap tap = taps.taps[k];
      if (!in.rowLit[static_cast<size_t>(tap.from)]) continue;
      const Texel* from = in.row(tap.from);
      for (int x = 0; x < out.width; ++x) to[x] += from[x] * tap.weight;
      out.rowLit[static_cast<size_t>(y)] = 1;
    }
  }
}

void GlowFilter::mix(float intensity) {
  for (int y = 0; y < tight_.height; ++y) {
    if (!tight_.rowLit[static_cast<size_t>(y)] && !wider_.rowLit[static_cast<size_t>(y)]) continue;
    const Texel* tight = tight_.row(y);
    const Texel* wide = wider_.row(y);
    uint8_t* out = glow_.data() + texelsOf(tight_.width, y) * 4;
    for (int x = 0; x < tight_.width; ++x, out += 4) {
      const Texel value = (tight[x] * kTightShare + wide[x] * kWideShare) * intensity;
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::clamp(value[c], 0.0f, 1.0f) * 255 + 0.5f);
    }
  }
}

// The taps of every step, made again only when the sizes or the blur's radius change.
void GlowFilter::buildTaps(int width, int height, int glowWidth, int glowHeight, float radius) {
  const TapsKey key{width, height, glowWidth, glowHeight, radius};
  if (key == tapsFor_ && !down_[0].taps.empty()) return;
  tapsFor_ = key;
  // The tight glow: four samples a texel, each between two input texels on both axes.
  const Sample down[] = {{-1, 0.5f}, {1, 0.5f}};
  build(down_[0], width, glowWidth, down, 2);
  build(down_[1], height, glowHeight, down, 2);
  const Sample blur[] = {{0, 0.2270270270f},
                         {1.3846153846f * radius, 0.3162162162f},
                         {-1.3846153846f * radius, 0.3162162162f},
                         {3.2307692308f * radius, 0.0702702703f},
                         {-3.2307692308f * radius, 0.0702702703f}};
  build(blur_[0], glowWidth, glowWidth, blur, 5);
  build(blur_[1], glowHeight, glowHeight, blur, 5);
}

bool GlowFilter::run(const uint8_t* quarter, int width, int height, int glowWidth, int glowHeight,
                     const BloomSettings& settings) {
  glow_.assign(texelsOf(std::max(glowWidth, 0), std::max(glowHeight, 0)) * 4, 0);
  if (width <= 0 || height <= 0 || glowWidth <= 0 || glowHeight <= 0) return false;
  scaleByLuminance(within(settings.threshold, 0.0f, 0.99f, 0.99f));
  if (!keepBright(quarter, width, height)) return false;

  buildTaps(width, height, glowWidth, glowHeight, within(settings.radius, 0.0f, 64.0f, 1.0f));
  // The tight glow; up first: the rows then filtered across are half as many.
  filterColumns(bright_, down_[1], half_);
  filterRows(half_, down_[0], tight_);
  // The wide glow: the tight one blurred across, then up.
  filterRows(tight_, blur_[0], wide_);
  filterColumns(wide_, blur_[1], wider_);

  mix(within(settings.intensity, 0.0f, 1e6f, 0.0f));
  return true;
}

}  // namespace platform
