#include <gtest/gtest.h>

#include "../gpu/RenderFixture.h"
#include "platform/window/FrameFences.h"

namespace platform::testing {
namespace {

// A frame with some work for the GL: full-target clears, so the rasteriser has to draw them.
void drawSomething() {
  SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
  for (int i = 0; i < 4; ++i) {
    SLIME_GL(glClearColor(0.1f * static_cast<float>(i), 0.5f, 0.2f, 1));
    SLIME_GL(glClear(GL_COLOR_BUFFER_BIT));
  }
}

bool signalled(GLsync sync) {
  GLint status = 0;
  glGetSynciv(sync, GL_SYNC_STATUS, sizeof status, nullptr, &status);
  return status == GL_SIGNALED;
}

TEST(FrameFences, TheCpuRunsAtMostDepthFramesAheadAndTheFramesBeyondAreDrawn) {
  ASSERT_TRUE(offscreenRenderer().status.ok) << offscreenRenderer().status.message;
  const struct {
    size_t asked, kept;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}};  // no depth at all would be no bound at all
  for (const auto& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.asked));
    FrameFences fences(c.asked);
    for (int frame = 0; frame < 8; ++frame) {
      drawSomething();
      // Reached once this frame's drawing is done; the fences must have waited for it by the
      // time `kept` more frames have been handed over.
      GLsync probe = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      fences.frameSubmitted();
      for (size_t later = 0; later < c.kept; ++later) {
        drawSomething();
        fences.frameSubmitted();
        EXPECT_LE(fences.framesInFlight(), c.kept);
      }
      EXPECT_TRUE(signalled(probe)) << "frame " << frame;
      glDeleteSync(probe);
    }
    EXPECT_EQ(fences.framesInFlight(), c.kept);
    fences.clear();
    EXPECT_EQ(fences.framesInFlight(), 0u);
  }
}

}  // namespace
}  // namespace platform::testing
