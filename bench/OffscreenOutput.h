#pragma once
// One off-screen 1280x720 window and GL device for a benchmark process, drawing straight into the
// window's buffer as the game does, with the software rasteriser held to two threads (the machine
// size the frame budgets are set for).

#include "platform/gpu/RenderDevice.h"
#include "platform/window/Window.h"

namespace bench {

constexpr int kWidth = 1280, kHeight = 720;

struct OffscreenOutput {
  platform::Window window;
  platform::RenderDevice device;
  platform::RenderStatus status;
  OffscreenOutput();
};

// Kept for the process: one GL context for every benchmark.
OffscreenOutput& output();

}  // namespace bench
