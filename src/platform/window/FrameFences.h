#pragma once
// Holds the CPU at most a few frames ahead of the GL. A software GL draws a frame on its own
// threads after the swap; when they fall behind (a busy machine), every frame the game hands
// over waits in a queue, megabytes each, and memory climbs by a hundred megabytes a second.
// A fence after each frame, and a wait for the one `depth` frames back, keep the queue short:
// the game then runs at the speed the frames are really drawn.

#include <epoxy/gl.h>

#include <cstddef>
#include <deque>

namespace platform {

class FrameFences {
 public:
  static constexpr size_t kDefaultDepth = 2;

  explicit FrameFences(size_t depth = kDefaultDepth) : depth_(depth < 1 ? 1 : depth) {}
  ~FrameFences() { clear(); }
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;

  // Call with the context current, after the frame's last draw (or its swap): fences the frame,
  // then waits until no more than `depth` frames are still being drawn.
  void frameSubmitted();
  // Frames handed over whose drawing has not been seen to end.
  size_t framesInFlight() const { return pending_.size(); }
  // Forgets every fence; call while the context that made them is still current.
  void clear();

 private:
  void waitForOldest();

  size_t depth_;
  std::deque<GLsync> pending_;
};

}  // namespace platform
