#pragma once
// One off-screen window and render device per test binary run, shared by the render tests
// (creating a GL context per test would dominate their run time). If GL cannot be created the
// tests fail loudly: this machine is meant to render.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gpu/GlCheck.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/window/Window.h"

namespace platform::testing {

constexpr int kTargetSize = 128;

struct OffscreenRenderer {
  Window window;
  RenderDevice device;
  RenderStatus status;
};

// Lives until the process ends, on purpose: tearing the context down at exit unloads the GL
// driver, whose own small allocations would then show up as leaks of an unknown module.
inline OffscreenRenderer& offscreenRenderer() {
  static OffscreenRenderer* shared = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto* r = new OffscreenRenderer;
    r->status = r->window.create(WindowConfig::offscreenOfSize(kTargetSize, kTargetSize));
    if (r->status) r->status = r->device.init(kTargetSize, kTargetSize);
    return r;
  }();
  return *shared;
}

// A camera at the origin looking along +z where one world unit is one pixel and (0, 0) is the
// middle of the target.
inline CameraView pixelCamera(Color clear = {0, 0, 0, 1}) {
  CameraView c;
  c.projection = Mat4::orthographic(kTargetSize * 0.5f, 1.0f, -100.0f, 100.0f);
  c.clearColor = clear;
  return c;
}

// Pixel of the read-back picture at world/screen point (x, y) of pixelCamera / UI space.
inline Rgba8 pixelAtWorld(const Image& image, float x, float y) {
  const int column = static_cast<int>(x + kTargetSize * 0.5f);
  const int row = static_cast<int>(kTargetSize * 0.5f - y);
  return image.pixel(column, row);
}
inline Rgba8 pixelAtScreen(const Image& image, float x, float y) {
  return image.pixel(static_cast<int>(x), kTargetSize - 1 - static_cast<int>(y));
}

inline bool near(Rgba8 a, Rgba8 b, int tolerance = 6) {
  auto d = [](uint8_t x, uint8_t y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)); };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string describe(Rgba8 p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OffscreenRenderer& r = offscreenRenderer();
    ASSERT_TRUE(r.status.ok) << "cannot render off screen on this machine: " << r.status.message;
    errorsBefore_ = gl::errorCount();
    frame.cameras.resize(1);
    frame.cameras[0].camera = pixelCamera();
  }
  void TearDown() override { EXPECT_EQ(gl::errorCount(), errorsBefore_) << "GL reported errors (see the log)"; }

  RenderDevice& device() { return offscreenRenderer().device; }
  CameraPass& pass() { return frame.cameras[0]; }
  Image draw() {
    device().render(frame);
    Image image;
    EXPECT_TRUE(device().readPixels(image));
    return image;
  }

  FrameDrawList frame;
  uint64_t errorsBefore_ = 0;
};

inline SpriteItem solidSprite(Vec3 at, Vec2 size, Color color) {
  SpriteItem s;
  s.world = Mat4::translation(at);
  s.size = size;
  s.color = color;
  return s;
}

}  // namespace platform::testing
