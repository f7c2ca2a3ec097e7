/*
 * Brings up the window, then the device, then its output, each step only if the one before
 * succeeded, so status keeps the first failure.
 */
#include "OffscreenOutput.h"

#include <cstdlib>

namespace bench {

OffscreenOutput::OffscreenOutput() {
  // The last argument 0 leaves a value already set in the environment alone.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  status = window.create(platform::WindowConfig::offscreenOfSize(kWidth, kHeight));
  if (status) status = device.init(kWidth, kHeight);
  if (status) device.useWindowOutput(kWidth, kHeight);
}

OffscreenOutput& output() {
  static OffscreenOutput* o = new OffscreenOutput;
  return *o;
}

}  // namespace bench
