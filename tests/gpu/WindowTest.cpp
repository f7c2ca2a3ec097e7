#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/window/Window.h"

namespace platform::testing {
namespace {

TEST(Window, UnknownVideoDriverIsOneClearErrorNotACrash) {
  Window window;
  WindowConfig config = WindowConfig::offscreenOfSize(64, 64);
  config.videoDriver = "no-such-driver";
  RenderStatus status = window.create(config);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("no-such-driver"), std::string::npos) << status.message;
  EXPECT_FALSE(window.isOpen());

  // The refused driver is not asked for again by the next window (the shared one, made here when
  // this test runs first in its process).
  EXPECT_TRUE(offscreenRenderer().status.ok) << offscreenRenderer().status.message;
}

TEST(Window, NonPositiveSizeIsRefused) {
  Window window;
  RenderStatus status = window.create(WindowConfig::offscreenOfSize(0, 64));
  EXPECT_FALSE(status.ok);
  EXPECT_FALSE(status.message.empty());
}

TEST(Window, OffscreenContextIsGlEs3) {
  OffscreenRenderer& r = offscreenRenderer();
  ASSERT_TRUE(r.status.ok) << r.status.message;
  EXPECT_NE(r.window.glDescription().find("OpenGL ES"), std::string::npos) << r.window.glDescription();
  EXPECT_EQ(r.window.drawableWidth(), kTargetSize);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// A second device on the shared context that presents to the (hidden) window, beside the
// fixture's device that keeps its own output: the same frame must look the same from both,
// whether the window device draws straight into the window or goes through its scene target.
class WindowOutput : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(windowDevice.init(kTargetSize, kTargetSize).ok);
    windowDevice.useWindowOutput(kTargetSize, kTargetSize);
    pass().camera.clearColor = {0.2f, 0.3f, 0.9f, 1};
    pass().sprites.push_back(solidSprite({-20, 10, 5}, {40, 30}, {1, 0.6f, 0.1f, 1}));
    pass().sprites.push_back(solidSprite({10, -10, 4}, {50, 20}, {0.1f, 1, 0.4f, 0.5f}));
  }
  void TearDown() override {
    windowDevice.releaseAllMeshes();
    RenderTest::TearDown();
  }
  Image drawToWindow() {
    windowDevice.render(frame);
    Image image;
    EXPECT_TRUE(windowDevice.readPixels(image));
    return image;
  }
  static int differingPixels(const Image& a, const Image& b) {
    int differing = 0;
    for (int y = 0; y < kTargetSize; ++y)
      for (int x = 0; x < kTargetSize; ++x) differing += !near(a.pixel(x, y), b.pixel(x, y), 2);
    return differing;
  }
  RenderDevice windowDevice;
};

TEST_F(WindowOutput, FramesWithOrWithoutBloomGoStraightToTheWindowAndLookTheSame) {
  const struct {
    const char* name;
    void (*change)(CameraView&);
    int tolerance;  // the glow is blended onto the window's 8-bit picture instead of added before it
  } cases[] = {
      {"plain", [](CameraView&) {}, 2},
      {"bloom on bright sprites", [](CameraView& c) { c.bloom = {true, 0.3f, 1.0f, 1.0f}; }, 3},
  };
  const Image plain = draw();
  for (const auto& c : cases) {
    CameraView saved = pass().camera;
    c.change(pass().camera);
    const Image reference = draw();
    const Image straight = drawToWindow();
    EXPECT_TRUE(windowDevice.lastFrameStats().straightToWindow) << c.name;
    EXPECT_EQ(differingPixels(plain, straight) > 0, pass().camera.bloom.enabled) << c.name << ": the glow shows";
    int differing = 0;
    for (int y = 0; y < kTargetSize; ++y)
      for (int x = 0; x < kTargetSize; ++x) differing += !near(reference.pixel(x, y), straight.pixel(x, y), c.tolerance);
    EXPECT_EQ(differing, 0) << c.name;
    pass().camera = saved;
  }
}

TEST_F(WindowOutput, FramesThatNeedTheSceneAfterwardsGoThroughTheTarget) {
  const struct {
    const char* name;
    void (*change)(CameraView&);
  } cases[] = {
      {"first camera keeps the colour", [](CameraView& c) { c.clear = ClearMode::DepthOnly; }},
      {"first camera covers half", [](CameraView& c) { c.viewport = {0, 0, 0.5f, 1}; }},
  };
  // Both devices' targets start from the same picture, which a camera that keeps the colour
  // draws over: one frame through the target, covered edge to edge by an opaque sprite.
  {
    CameraView saved = pass().camera;
    pass().camera.clear = ClearMode::DepthOnly;
    pass().sprites.insert(pass().sprites.begin(), solidSprite({0, 0, 1}, {4000, 4000}, {0.5f, 0.4f, 0.3f, 1}));
    draw();
    drawToWindow();
    pass().sprites.erase(pass().sprites.begin());
    pass().camera = saved;
  }
  for (const auto& c : cases) {
    CameraView saved = pass().camera;
    c.change(pass().camera);
    const Image reference = draw();
    const Image windowed = drawToWindow();
    EXPECT_FALSE(windowDevice.lastFrameStats().straightToWindow) << c.name;
    EXPECT_EQ(differingPixels(reference, windowed), 0) << c.name;
    pass().camera = saved;
  }
}

}  // namespace
}  // namespace platform::testing
