#include "platform/gpu/Image.h"

#include <algorithm>

#include "platform/cache/FileBytes.h"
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

namespace {
// "Empty" is alpha 0 with no colour; alpha 0 with a colour is a pixel already bled, which
// spreads like a real one.
bool isEmpty(Rgba8 p) { return p.a == 0 && (p.r | p.g | p.b) == 0; }
}  // namespace

std::vector<uint8_t> Image::besideFilledMask() const {
  // For each pixel: is any pixel of its 3x3 block not empty? Rows first, then columns, so each
  // pixel is looked at a few times instead of nine; most of a sprite's margin has no such pixel.
  const size_t w = static_cast<size_t>(width_);
  std::vector<uint8_t> across(pixels_.size());
  for (int y = 0; y < height_; ++y) {
    const size_t row = index(0, y);
    for (size_t x = 0; x < w; ++x) {
      const bool filled = !isEmpty(pixels_[row + x]);
      if (!filled) continue;
      across[row + x] = 1;
      if (x > 0) across[row + x - 1] = 1;
      if (x + 1 < w) across[row + x + 1] = 1;
    }
  }
  std::vector<uint8_t> beside(pixels_.size());
  for (int y = 0; y < height_; ++y)
    for (int from = std::max(0, y - 1); from <= std::min(height_ - 1, y + 1); ++from)
      for (size_t x = 0; x < w; ++x) beside[index(0, y) + x] |= across[index(0, from) + x];
  return beside;
}

Rgba8 Image::meanOfFilledNeighbours(int x, int y) const {
  int r = 0, g = 0, b = 0, n = 0;
  for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny)
    for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
      const Rgba8 p = pixels_[index(nx, ny)];
      if (isEmpty(p)) continue;
      r += p.r; g += p.g; b += p.b; ++n;
    }
  return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 0};
}

void Image::bleedColourIntoTransparent(int passes) {
  // Each pass gives every empty pixel beside a filled one the mean of its filled neighbours,
  // all reading the picture as the pass found it. Only the first pass looks at every pixel: the
  // next one's pixels are those left empty (a mean of black is still empty) and the empty
  // neighbours of those just filled.
  std::vector<size_t> candidates;
  const std::vector<uint8_t> beside = besideFilledMask();
  for (size_t i = 0; i < pixels_.size(); ++i)
    if (beside[i] && isEmpty(pixels_[i])) candidates.push_back(i);
  // One byte a pixel: the pass (plus one) that last queued it.
  std::vector<uint8_t> queuedInPass(pixels_.size(), 0);
  passes = std::min(passes, 254);
  std::vector<Rgba8> colours;
  std::vector<size_t> next;
  for (int pass = 0; pass < passes && !candidates.empty(); ++pass) {
    colours.clear();
    for (size_t i : candidates) colours.push_back(meanOfFilledNeighbours(xOf(i), yOf(i)));
    for (size_t k = 0; k < candidates.size(); ++k) pixels_[candidates[k]] = colours[k];
    next.clear();
    auto queue = [&](size_t i) {
      const auto mark = static_cast<uint8_t>(pass + 1);
      if (queuedInPass[i] == mark || !isEmpty(pixels_[i])) return;
      queuedInPass[i] = mark;
      next.push_back(i);
    };
    for (size_t i : candidates) {
      if (isEmpty(pixels_[i])) {
        queue(i);
        continue;
      }
      const int x = xOf(i), y = yOf(i);
      for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) queue(index(nx, ny));
    }
    candidates.swap(next);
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
  const std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) {
    status = RenderStatus::failure("image: cannot open " + path);
    return {};
  }
  Image image = fromPngBytes(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), status);
  if (!status) status.message += " (" + path + ")";
  return image;
}

RenderStatus Image::writePng(const std::string& path) const {
  if (empty()) return RenderStatus::failure("image: nothing to write to " + path);
  if (!stb::encodePng(path, width_, height_, bytes())) return RenderStatus::failure("image: cannot write " + path);
  return RenderStatus::success();
}

}  // namespace platform
