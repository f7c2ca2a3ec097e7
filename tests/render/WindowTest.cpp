/*
 * Checks that a window refuses a bad driver or size through its returned status, with a message,
 * and that the offscreen context is OpenGL ES at the expected width.
 */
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
}

// One bad side is enough: the height of 64 is valid.
TEST(Window, NonPositiveSizeIsRefused) {
  Window window;
  RenderStatus status = window.create(WindowConfig::offscreenOfSize(0, 64));
  EXPECT_FALSE(status.ok);
  EXPECT_FALSE(status.message.empty());
}

TEST(Window, OffscreenContextIsGlEs3) {
  OffscreenRenderer& r = offscreenRenderer();
  // Stops here if the renderer failed to start, because the description and width below need a
  // working context.
  ASSERT_TRUE(r.status.ok) << r.status.message;
  EXPECT_NE(r.window.glDescription().find("OpenGL ES"), std::string::npos) << r.window.glDescription();
  EXPECT_EQ(r.window.drawableWidth(), kTargetSize);
}

}  // namespace
}  // namespace platform::testing
