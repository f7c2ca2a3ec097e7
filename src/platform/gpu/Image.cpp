#include "platform/gpu/Image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/gpu/StbCodec.h"

namespace platform {

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void Image::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

Image Image::halved() const {
  Image out(std::max(1, width_ / 2), std::max(1, height_ / 2));
  const int right = std::max(0, width_ - 1), bottom = std::max(0, height_ - 1);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) {
      const int x0 = std::min(2 * x, right), x1 = std::min(2 * x + 1, right);
      const int y0 = std::min(2 * y, bottom), y1 = std::min(2 * y + 1, bottom);
      const Rgba8 a = pixel(x0, y0), b = pixel(x1, y0), c = pixel(x0, y1), d = pixel(x1, y1);
      auto mean = [](int p, int q, int r, int t) { return static_cast<uint8_t>((p + q + r + t + 2) / 4); };
      out.setPixel(x, y, {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b), mean(a.a, b.a, c.a, d.a)});
    }
  return out;
}

void Image::flipVertically() {
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(index(0, y)),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(index(0, y) + static_cast<size_t>(width_)),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(index(0, height_ - 1 - y)));
}

void Image::bleedColourIntoTransparent(int passes) {
  std::vector<Rgba8> next = pixels_;
  for (int pass = 0; pass < passes; ++pass) {
    bool changed = false;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        Rgba8 self = pixels_[index(x, y)];
        if (self.a != 0 || (self.r | self.g | self.b) != 0) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            Rgba8 p = pixels_[index(nx, ny)];
            // Alpha 0 with a colour means "already bled this pass"; only real pixels spread.
            if (p.a == 0 && (p.r | p.g | p.b) == 0) continue;
            r += p.r; g += p.g; b += p.b; ++n;
          }
        if (n == 0) continue;
        next[index(x, y)] = {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 0};
        changed = true;
      }
    pixels_ = next;
    if (!changed) break;
  }
}

Image Image::fromPngBytes(const uint8_t* data, size_t size, RenderStatus& status) {
  int w = 0, h = 0;
  std::string error;
  uint8_t* decoded = stb::decodePng(data, size, w, h, error);
  if (!decoded) {
    status = RenderStatus::failure("image: cannot decode PNG: " + error);
    return {};
  }
  Image image(w, h);
  std::copy(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, image.bytes());
  stb::freeDecoded(decoded);
  status = RenderStatus::success();
  return image;
}

Image Image::loadPng(const std::string& path, RenderStatus& status) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    status = RenderStatus::failure("image: cannot open " + path);
    return {};
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Image image = fromPngBytes(bytes.data(), bytes.size(), status);
  if (!status) status.message += " (" + path + ")";
  return image;
}

RenderStatus Image::writePng(const std::string& path) const {
  if (empty()) return RenderStatus::failure("image: nothing to write to " + path);
  if (!stb::encodePng(path, width_, height_, bytes())) return RenderStatus::failure("image: cannot write " + path);
  return RenderStatus::success();
}

}  // namespace platform
