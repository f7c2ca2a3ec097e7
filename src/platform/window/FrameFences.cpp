#include "platform/window/FrameFences.h"

namespace platform {

namespace {
// A frame the GL has not finished in this long is not waited for any longer: the loop goes on
// rather than hang on a driver that lost its fences.
constexpr GLuint64 kLongestWaitNs = 1'000'000'000;
}  // namespace

void FrameFences::frameSubmitted() {
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) pending_.push_back(fence);
  while (pending_.size() > depth_) waitForOldest();
}

void FrameFences::waitForOldest() {
  GLsync oldest = pending_.front();
  pending_.pop_front();
  // The flush bit hands over whatever is still queued, so the fence can be reached at all.
  glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
  glDeleteSync(oldest);
}

void FrameFences::clear() {
  for (GLsync fence : pending_) glDeleteSync(fence);
  pending_.clear();
}

}  // namespace platform
