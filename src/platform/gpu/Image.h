#pragma once
// An RGBA8 picture in memory with straight (not premultiplied) alpha; row 0 is the top row.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gpu/RenderStatus.h"

namespace platform {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Rgba8 pixel(int x, int y) const { return pixels_[index(x, y)]; }
  void setPixel(int x, int y, Rgba8 p) { pixels_[index(x, y)] = p; }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(pixels_.data()); }
  // Resizes without reallocating when the pixel count does not grow.
  void resize(int width, int height);
  void flipVertically();
  // The next smaller mip level: half the size (at least 1 pixel), each pixel the rounded average
  // of the 2x2 it covers. Made here rather than by the GL, whose software driver compiles a
  // shader program for it on first use in every run.
  Image halved() const;
  // Gives fully transparent pixels the colour of their opaque neighbours, so that filtering at
  // a sprite's edge blends towards the sprite's own colour instead of a dark fringe.
  void bleedColourIntoTransparent(int passes = 4);

  static Image loadPng(const std::string& path, RenderStatus& status);
  static Image fromPngBytes(const uint8_t* data, size_t size, RenderStatus& status);
  RenderStatus writePng(const std::string& path) const;

 private:
  std::vector<uint8_t> besideFilledMask() const;
  Rgba8 meanOfFilledNeighbours(int x, int y) const;
  int xOf(size_t i) const { return static_cast<int>(i % static_cast<size_t>(width_)); }
  int yOf(size_t i) const { return static_cast<int>(i / static_cast<size_t>(width_)); }
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

constexpr Rgba8 toRgba8(Color c) {
  auto channel = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace platform
