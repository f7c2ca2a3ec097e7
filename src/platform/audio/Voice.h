#pragma once
// One play of one clip inside the mixer: position, pitch, volume, loop and the fade state machine.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/LinearRamp.h"
#include "platform/audio/PlayParams.h"

namespace platform {

enum class VoiceState {
  Free,      // nothing to play; the slot may be reused
  Playing,
  Pausing,   // fading out, then Paused
  Paused,    // position held
  Stopping,  // fading out, then Free
};

class Voice {
 public:
  static constexpr float kMinPitch = 1.0f / 64.0f;
  static constexpr float kMaxPitch = 16.0f;

  // Starts `clip` from the beginning of a fade-in; `fadeFrames` is the length of every fade in output frames.
  void start(std::shared_ptr<const AudioClip> clip, const PlayParams& params, int outputRate, int fadeFrames);
  void stop();
  void pause();
  void unpause();
  void setVolume(float volume);
  void setPitch(float pitch);
  void setLoop(bool loop) { loop_ = loop; }

  VoiceState state() const { return state_; }
  std::uint32_t generation() const { return generation_; }
  double positionSeconds() const;

  // Adds `frames` frames of this voice to interleaved stereo `out` and advances it. Allocates nothing.
  void addTo(float* out, int frames);

 private:
  template <int Channels>
  void addFrames(float* out, int frames);
  float frameSample(std::size_t frame, int channel) const;
  bool finishFadeIfDone();
  bool advance();
  void fadeOutTo(VoiceState after);

  std::shared_ptr<const AudioClip> clip_;
  const std::int16_t* samples_ = nullptr;
  std::size_t frames_ = 0;
  int channels_ = 0;
  double position_ = 0.0;    // in clip frames
  double rateRatio_ = 1.0;   // clip frames per output frame at pitch 1
  double step_ = 1.0;        // clip frames per output frame
  bool loop_ = false;
  int fadeFrames_ = 1;
  LinearRamp fade_;
  LinearRamp volume_;
  VoiceState state_ = VoiceState::Free;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
