#pragma once
// The sound card end of the mixer: opens SDL's audio device and lets its callback pull the mix.
// The game thread reaches the mixer only through lock(), which holds SDL's device lock, so the
// callback never sees a half-made change. When no device opens (a headless machine, no sound
// hardware) one line is logged and the game goes on silent; advanceSilently() then keeps voices
// moving in real time, so sounds still end when they would have.

#include <functional>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/audio/Mixer.h"

namespace platform {

struct AudioDeviceSettings {
  int sampleRate = 44100;
  int maxVoices = Mixer::kDefaultVoices;
  int bufferFrames = 1024;  // frames per device callback: about 23 ms at 44100 Hz
};

class AudioDevice {
 public:
  using LogSink = std::function<void(std::string_view)>;

  // Scoped access to the mixer from the game thread.
  class MixerLock {
   public:
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;
    ~MixerLock();
    Mixer& operator*() const { return mixer_; }
    Mixer* operator->() const { return &mixer_; }

   private:
    friend class AudioDevice;
    MixerLock(Mixer& mixer, SDL_AudioDeviceID device);
    Mixer& mixer_;
    SDL_AudioDeviceID device_;
  };

  // Without a sink, the one line about a missing device goes to SDL's log.
  explicit AudioDevice(const AudioDeviceSettings& settings = {}, LogSink log = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return device_ != 0; }
  int sampleRate() const { return mixer_.sampleRate(); }
  MixerLock lock() { return MixerLock(mixer_, device_); }

  // Called once a frame with the real time that passed; does nothing while a device is open.
  void advanceSilently(double seconds);

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);
  void open(const AudioDeviceSettings& settings, const LogSink& log);

  Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
  std::vector<float> scratch_;   // silent mode's output, sized once
  double pendingFrames_ = 0.0;   // fractions of a frame carried between silent advances
};

}  // namespace platform
