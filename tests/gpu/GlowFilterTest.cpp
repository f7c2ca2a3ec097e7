// The glow worked out on the CPU must be the glow a GL's passes would draw: each step sampled
// with bilinear filtering and clamped edges, texel by texel. The reference here samples in two
// dimensions at the passes' own texture coordinates, as their shaders did.

#include "platform/gpu/GlowFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

using Rgb = std::array<float, 3>;

// A float picture that stands in for a texture. Reads outside it repeat the nearest edge texel, so
// the blur's far taps need no checks of their own.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> texels;
  Rgb at(int x, int y) const {
    return texels[static_cast<size_t>(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))];
  }
  // Bilinear at texture coordinates (u, v), edges clamped.
  Rgb sample(float u, float v) const {
    // Texel centres lie at half steps: taking off 0.5 puts them on whole numbers, so u = 0.5 /
    // width reads texel 0 alone.
    const float x = u * static_cast<float>(width) - 0.5f, y = v * static_cast<float>(height) - 0.5f;
    // Near the left or top edge the position is negative. Floor turns -0.25 into texel -1 with a
    // fraction of 0.75; a plain cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    Rgb out{};
    for (int c = 0; c < 3; ++c)
      out[c] = (at(x0, y0)[c] * (1 - fx) + at(x0 + 1, y0)[c] * fx) * (1 - fy) +
               (at(x0, y0 + 1)[c] * (1 - fx) + at(x0 + 1, y0 + 1)[c] * fx) * fy;
    return out;
  }
};

template <typename Texel>
Picture make(int width, int height, Texel texel) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.texels.push_back(texel(x, y));
  return p;
}

// Scales a colour by how far its brightness passes the threshold, keeping its hue unless a channel
// clamps. At threshold 0.9, white is 0.1 over, and 0.1 / 1 / 0.1 leaves it white. The lower bounds
// on the divisors keep black and a threshold of 1 from dividing by zero.
Rgb brightPart(const uint8_t* rgba, float threshold) {
  const Rgb c{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f};
  const float bright = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
  const float knee = std::max(0.35f * (1 - threshold), 0.01f);
  float soft = std::clamp(bright - threshold + knee, 0.0f, 2 * knee);
  // Eases the glow in around the threshold. At threshold + knee this gives exactly knee, the same
  // as the straight line, so the two join without a step.
  soft = soft * soft / (4 * knee);
  const float amount = std::max(soft, bright - threshold) / std::max(bright, 1e-4f) / std::max(1 - threshold, 0.05f);
  return {std::clamp(c[0] * amount, 0.0f, 1.0f), std::clamp(c[1] * amount, 0.0f, 1.0f), std::clamp(c[2] * amount, 0.0f, 1.0f)};
}

// The blur's five taps: offsets in texels (times the radius) and weights.
constexpr float kOffsets[] = {0, 1.3846153846f, -1.3846153846f, 3.2307692308f, -3.2307692308f};
// Paired with the offsets by index. They sum to 1, so a flat area keeps its level through the
// blur.
constexpr float kWeights[] = {0.2270270270f, 0.3162162162f, 0.3162162162f, 0.0702702703f, 0.0702702703f};

// Runs the passes in order: bright part at the input's size, shrink to the glow's size, blur
// across, then blur down while mixing. The passes between stay in floats, so only the last step
// rounds.
std::vector<uint8_t> referenceGlow(const std::vector<uint8_t>& quarter, int width, int height, int glowWidth,
                                   int glowHeight, const BloomSettings& s) {
  const Picture bright = make(width, height, [&](int x, int y) {
    return brightPart(quarter.data() + static_cast<size_t>(y * width + x) * 4, s.threshold);
  });
  const auto uv = [&](int x, int y) {
    return std::array<float, 2>{(static_cast<float>(x) + 0.5f) / static_cast<float>(glowWidth),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(glowHeight)};
  };
  const float tx = 1.0f / static_cast<float>(width), ty = 1.0f / static_cast<float>(height);
  const Picture tight = make(glowWidth, glowHeight, [&](int x, int y) {
    const auto [u, v] = uv(x, y);
    Rgb sum{};
    // The taps step by input texels, not glow texels. When the size halves evenly each tap falls
    // midway between texels, so the four together average a 4x4 block.
    for (const auto& [dx, dy] : {std::array{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
      const Rgb t = bright.sample(u + tx * static_cast<float>(dx), v + ty * static_cast<float>(dy));
      for (int c = 0; c < 3; ++c) sum[c] += 0.25f * t[c];
    }
    return sum;
  });
  const auto blurred = [&](const Picture& p, int x, int y, float du, float dv) {
    const auto [u, v] = uv(x, y);
    Rgb sum{};
    for (int k = 0; k < 5; ++k) {
      const Rgb t = p.sample(u + du * kOffsets[k], v + dv * kOffsets[k]);
      for (int c = 0; c < 3; ++c) sum[c] += kWeights[k] * t[c];
    }
    return sum;
  };
  const float stepU = s.radius / static_cast<float>(glowWidth), stepV = s.radius / static_cast<float>(glowHeight);
  const Picture wide = make(glowWidth, glowHeight, [&](int x, int y) { return blurred(tight, x, y, stepU, 0); });
  std::vector<uint8_t> glow;
  for (int y = 0; y < glowHeight; ++y)
    for (int x = 0; x < glowWidth; ++x) {
      // The second blur reads the result of the first, while the unblurred picture is mixed back
      // in to keep a sharp core. The two shares add up to 1.2, so the clamp must come before the
      // conversion to a byte.
      const Rgb w = blurred(wide, x, y, 0, stepV), t = tight.at(x, y);
      for (int c = 0; c < 3; ++c)
        glow.push_back(static_cast<uint8_t>(std::clamp((t[c] * 0.55f + w[c] * 0.65f) * s.intensity, 0.0f, 1.0f) * 255 + 0.5f));
      glow.push_back(0);
    }
  return glow;
}

// Mostly a dim room, with highlights scattered over it, some of them at the picture's edges.
std::vector<uint8_t> roomWithHighlights(int width, int height) {
  // A fixed seed repeats the same picture from run to run. About one texel in ten becomes a
  // highlight.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> dim(40, 200), bright(200, 255), pick(0, 9);
  std::vector<uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) {
    const bool highlight = pick(random) == 0;
    for (int c = 0; c < 3; ++c) rgba.push_back(static_cast<uint8_t>(highlight ? bright(random) : dim(random)));
    rgba.push_back(255);
  }
  return rgba;
}

TEST(GlowFilter, GivesTheGlowThatBilinearPassesWould) {
  const struct {
    const char* name;
    int width, height, glowWidth, glowHeight;
    BloomSettings settings;
  } cases[] = {
      {"720p", 320, 180, 160, 90, {true, 0.9f, 0.8f, 1.0f}},
      {"sizes that do not halve evenly", 37, 23, 18, 11, {true, 0.85f, 1.2f, 1.0f}},
      {"a wide blur reaching past the edges", 40, 24, 20, 12, {true, 0.8f, 0.7f, 2.5f}},
  };
  GlowFilter filter;  // one for every case: what it keeps from the last must follow the new sizes
  for (const auto& c : cases) {
    const std::vector<uint8_t> quarter = roomWithHighlights(c.width, c.height);
    EXPECT_TRUE(filter.run(quarter.data(), c.width, c.height, c.glowWidth, c.glowHeight, c.settings)) << c.name;
    const std::vector<uint8_t> expected = referenceGlow(quarter, c.width, c.height, c.glowWidth, c.glowHeight, c.settings);
    ASSERT_EQ(filter.glow().size(), expected.size()) << c.name;
    int off = 0, lit = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      // One level of difference is allowed for rounding. The alpha bytes are compared too, and as
      // they are zero in the reference, at most three quarters of the values can count as lit
      // below.
      off += std::abs(filter.glow()[i] - expected[i]) > 1;
      lit += expected[i] > 0;
    }
    EXPECT_EQ(off, 0) << c.name << ": values more than a level away from the reference";
    EXPECT_GT(lit, static_cast<int>(expected.size()) / 4) << c.name << ": the case must glow";
  }
}

// The pink has a brightness of about 0.836. At threshold 0.9 the knee is 0.035, so glow starts
// only above 0.865 and the wall stays dark although its red channel is full.
TEST(GlowFilter, OnlyWhatIsBrightEnoughGlows) {
  const struct {
    const char* name;
    uint8_t r, g, b;
    float intensity;
    bool glows;
  } cases[] = {
      {"a pastel pink wall", 255, 200, 220, 0.8f, false},
      {"black", 0, 0, 0, 0.8f, false},
      {"a white highlight", 255, 255, 255, 0.8f, true},
      {"a white highlight at no intensity", 255, 255, 255, 0.0f, false},
  };
  for (const auto& c : cases) {
    // One texel of the colour in the middle of a black picture.
    std::vector<uint8_t> quarter(16 * 16 * 4, 0);
    uint8_t* middle = quarter.data() + (8 * 16 + 8) * 4;
    middle[0] = c.r, middle[1] = c.g, middle[2] = c.b;
    GlowFilter filter;
    filter.run(quarter.data(), 16, 16, 8, 8, {true, 0.9f, c.intensity, 1.0f});
    const bool glows = std::any_of(filter.glow().begin(), filter.glow().end(), [](uint8_t v) { return v > 0; });
    EXPECT_EQ(glows, c.glows) << c.name;
    for (size_t i = 3; i < filter.glow().size(); i += 4) ASSERT_EQ(filter.glow()[i], 0) << c.name << ": glow only adds light";
  }
}

// Converting a NaN or a float out of range to an integer is undefined in C++, so such settings
// must be tamed before they reach a byte or an index. Only the size is checked, 960 bytes; the
// values are left open.
TEST(GlowFilter, SettingsOutOfRangeGiveAGlowAndNoFault) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const BloomSettings cases[] = {{true, nan, 1, 1}, {true, 0.5f, nan, 1}, {true, 0.5f, 1, nan},
                                 {true, -3, 1, 1e30f}, {true, 5, inf, -inf}, {true, 0.5f, -1, 0}};
  const std::vector<uint8_t> quarter = roomWithHighlights(40, 24);
  for (const BloomSettings& s : cases) {
    GlowFilter filter;
    filter.run(quarter.data(), 40, 24, 20, 12, s);
    EXPECT_EQ(filter.glow().size(), 20u * 12u * 4u);
  }
}

}  // namespace
}  // namespace platform
