/*
 * Connects the mixer to SDL: open asks for a stereo float stream, SDL's callback then pulls frames
 * through fill, and game-thread changes go through MixerLock. If opening fails, device_ stays 0;
 * that value makes the lock a no-op and lets advanceSilently run the mixer into a scratch buffer
 * instead.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {

void logToSdl(std::string_view line) {
  SDL_Log("%.*s", static_cast<int>(line.size()), line.data());
}

}  // namespace

AudioDevice::MixerLock::MixerLock(Mixer& mixer, SDL_AudioDeviceID device) : mixer_(mixer), device_(device) {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

AudioDevice::MixerLock::~MixerLock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

AudioDevice::AudioDevice(const AudioDeviceSettings& settings, LogSink log)
    : mixer_(settings.sampleRate, settings.maxVoices),
      scratch_(2 * static_cast<std::size_t>(std::max(1, settings.bufferFrames))) {
  open(settings, log ? log : LogSink(logToSdl));
}

AudioDevice::~AudioDevice() {
  // The device closes first because its callback uses mixer_, which is destroyed only after this
  // body.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::open(const AudioDeviceSettings& settings, const LogSink& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("audio: no sound device (") + SDL_GetError() + "), the game goes on silent");
    return;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = settings.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
  want.callback = &AudioDevice::fill;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware wants, so the mixer keeps its rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    log(std::string("audio: no sound device (") + SDL_GetError() + "), the game goes on silent");
    return;
  }
  // SDL opens a device paused, so callbacks begin only here.
  SDL_PauseAudioDevice(device_, 0);
}

// Runs on SDL's audio thread with the device lock held.
void SDLCALL AudioDevice::fill(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A stereo float frame takes 8 bytes: 8192 bytes ask for 1024 frames.
  device->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioDevice::advanceSilently(double seconds) {
  if (device_ != 0 || seconds <= 0.0) return;
  pendingFrames_ += seconds * mixer_.sampleRate();
  const int chunk = static_cast<int>(scratch_.size() / 2);
  // Mixes in pieces that fit the scratch buffer: 0.05 s at 44100 Hz is 2205 frames, done as 1024,
  // 1024 and 157 with the default buffer. Less than one frame stays in pendingFrames_ for the next
  // call.
  while (pendingFrames_ >= 1.0) {
    const int frames = static_cast<int>(std::min<double>(chunk, std::floor(pendingFrames_)));
    mixer_.mix(scratch_.data(), frames);
    pendingFrames_ -= frames;
  }
}

}  // namespace platform
