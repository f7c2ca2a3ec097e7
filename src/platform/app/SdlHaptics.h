#pragma once
// The haptic pulse on a real device: SDL's rumble on the first haptic device, opened on the first
// pulse. Without a device the pulse does nothing. The window backend installs it; headless runs
// keep only the trace line.

namespace platform {

class SdlHaptics {
 public:
  // Makes Application::hapticPulse drive the rumble.
  static void install();
  // Closes the device and takes the driver back (before SDL shuts down).
  static void shutdown();

 private:
  static void pulse();
  static bool open();
};

inline void installSdlHaptics() { SdlHaptics::install(); }

}  // namespace platform
