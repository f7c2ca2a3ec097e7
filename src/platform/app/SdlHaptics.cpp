/*
 * Drives the haptic pulse through SDL. install() only registers pulse() with Application; the
 * subsystem and device are opened by the first pulse. The outcome of that one attempt is kept in a
 * shared state until shutdown() releases what was opened and clears it.
 */
#include "platform/app/SdlHaptics.h"

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// A light tap: half strength, briefly.
constexpr float kStrength = 0.5f;
constexpr Uint32 kMilliseconds = 40;

struct HapticState {
  bool tried = false;  // opening is attempted once; a missing device stays missing for the run
  // Kept apart from device, because the subsystem can be up with no usable device and must still
  // be shut down.
  bool subsystemUp = false;
  SDL_Haptic* device = nullptr;
};

HapticState& state() {
  static HapticState s;
  return s;
}

}  // namespace

void SdlHaptics::install() { Application::setHapticDriver(&SdlHaptics::pulse); }

void SdlHaptics::shutdown() {
  // The driver goes first so that no later pulse reopens the device. The device is closed before
  // its subsystem, and the cleared state lets a later install() try again.
  Application::setHapticDriver({});
  HapticState& s = state();
  if (s.device) SDL_HapticClose(s.device);
  if (s.subsystemUp) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  s = HapticState{};
}

bool SdlHaptics::open() {
  HapticState& s = state();
  if (s.tried) return s.device != nullptr;
  // Set before the attempt, so a failure is logged once and later pulses return at once.
  s.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::info(std::string("haptics: unavailable (") + SDL_GetError() + ")");
    return false;
  }
  s.subsystemUp = true;
  if (SDL_NumHaptics() < 1) {
    Log::info("haptics: no haptic device");
    return false;
  }
  s.device = SDL_HapticOpen(0);
  // SDL needs rumble set up before it can be played. A device that cannot do it is closed and
  // nulled, so a non-null device means pulse() may play on it.
  if (s.device && SDL_HapticRumbleInit(s.device) != 0) {
    Log::info(std::string("haptics: the device cannot rumble (") + SDL_GetError() + ")");
    SDL_HapticClose(s.device);
    s.device = nullptr;
  }
  return s.device != nullptr;
}

void SdlHaptics::pulse() {
  if (open()) SDL_HapticRumblePlay(state().device, kStrength, kMilliseconds);
}

}  // namespace platform
