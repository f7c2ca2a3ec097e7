#include "platform/gpu/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/cache/FileBytes.h"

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

// Cairo keeps premultiplied native-endian ARGB; sprites use straight RGBA. Each pixel is read
// before it is written, so the picture is converted where cairo drew it.
void unpremultiplyInPlace(Image& image) {
  uint8_t* bytes = image.bytes();
  const size_t count = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
  for (size_t i = 0; i < count; ++i) {
    uint32_t argb;
    std::memcpy(&argb, bytes + i * 4, 4);
    const uint32_t a = argb >> 24;
    auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
    const Rgba8 p{straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF), straight(argb & 0xFF), static_cast<uint8_t>(a)};
    std::memcpy(bytes + i * 4, &p, 4);
  }
}

// Parsed from the file's bytes in memory: opening the file through GLib's file layer instead
// reads in (and keeps resident) much of GIO's code for what one read does. Our SVGs refer to no
// other files, so they need no base location.
RsvgHandle* openDocument(const std::string& path, GError** error) {
  const std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) {
    g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_NOENT, "cannot read the file");
    return nullptr;
  }
  return rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(), error);
}

}  // namespace

Image SvgRasterizer::rasterize(const std::string& path, int width, int height, RenderStatus& status) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(openDocument(path, &error));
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
  // Cairo draws straight into the picture's own pixels (four bytes each, rows packed as cairo
  // lays out ARGB32), so a large picture is held once rather than twice while it is made.
  Image image(width, height);
  const int stride = width * 4;
  if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != stride) {
    status = RenderStatus::failure("svg: no surface of width " + std::to_string(width) + " for " + path);
    return {};
  }
  {
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create_for_data(image.bytes(), CAIRO_FORMAT_ARGB32, width, height, stride));
    std::unique_ptr<cairo_t, ContextDestroy> cairo(cairo_create(surface.get()));
    // A surface on our own pixels is not known to be clear until cleared through cairo, and
    // cairo draws onto a clear surface by other steps (other rounding at edges) than onto any other.
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo.get());
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_OVER);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
      status = RenderStatus::failure("svg: cannot draw " + path + ": " + takeMessage(error));
      return {};
    }
    cairo_surface_flush(surface.get());
  }
  unpremultiplyInPlace(image);
  status = RenderStatus::success();
  return image;
}

bool SvgRasterizer::intrinsicSize(const std::string& path, int& width, int& height) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(openDocument(path, &error));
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
