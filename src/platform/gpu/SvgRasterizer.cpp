#include "platform/gpu/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace platform {

namespace {

struct GObjectUnref {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

std::string takeMessage(GError* error) {
  std::string message = error && error->message ? error->message : "unknown reason";
  if (error) g_error_free(error);
  return message;
}

// Cairo keeps premultiplied native-endian ARGB; sprites use straight RGBA.
void copyUnpremultiplied(cairo_surface_t* surface, Image& image) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width(); ++x) {
      uint32_t argb = row[x];
      uint32_t a = argb >> 24;
      auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
      image.setPixel(x, y, {straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF), straight(argb & 0xFF),
                            static_cast<uint8_t>(a)});
    }
  }
}

}  // namespace

Image SvgRasterizer::rasterize(const std::string& path, int width, int height, RenderStatus& status) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_file(path.c_str(), &error));
  if (!handle) {
    status = RenderStatus::failure("svg: cannot read " + path + ": " + takeMessage(error));
    return {};
  }
  if (height <= 0) {
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) && w > 0)
      height = static_cast<int>(std::lround(width * h / w));
    else
      height = width;
  }
  if (width <= 0 || height <= 0) {
    status = RenderStatus::failure("svg: size must be positive for " + path);
    return {};
  }
  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  std::unique_ptr<cairo_t, ContextDestroy> cairo(cairo_create(surface.get()));
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
    status = RenderStatus::failure("svg: cannot draw " + path + ": " + takeMessage(error));
    return {};
  }
  Image image(width, height);
  copyUnpremultiplied(surface.get(), image);
  status = RenderStatus::success();
  return image;
}

bool SvgRasterizer::intrinsicSize(const std::string& path, int& width, int& height) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_file(path.c_str(), &error));
  if (!handle) {
    g_clear_error(&error);
    return false;
  }
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w <= 0 || h <= 0) return false;
  width = static_cast<int>(std::lround(w));
  height = static_cast<int>(std::lround(h));
  return true;
}

}  // namespace platform
