/*
 * Plays a clip by stepping a fractional position through its samples and adding the result, scaled
 * by a fade and a volume, to a stereo buffer. The control calls change the state and aim the
 * ramps; addTo moves the sound along, and it is there that a fade reaching zero turns Pausing into
 * Paused or Stopping into Free. start has to come first, since it sets the clip, the rate ratio
 * and the fade length the rest relies on.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/WavCodec.h"

namespace platform {

namespace {

float interpolate(float a, float b, float t) { return a + t * (b - a); }

}  // namespace

void Voice::start(std::shared_ptr<const AudioClip> clip, const PlayParams& params, int outputRate, int fadeFrames) {
  clip_ = std::move(clip);
  // samples_ points into the clip, which clip_ keeps alive until the next start, even after the
  // voice goes Free.
  samples_ = clip_->samples().data();
  frames_ = clip_->frameCount();
  channels_ = clip_->channels();
  rateRatio_ = static_cast<double>(clip_->sampleRate()) / outputRate;
  loop_ = params.loop;
  fadeFrames_ = std::max(1, fadeFrames);
  // setPitch multiplies by rateRatio_, so the ratio has to be set before this.
  setPitch(params.pitch);
  volume_.jumpTo(std::max(0.0f, params.volume));
  position_ = std::max(0.0, params.startSeconds * clip_->sampleRate());
  if (loop_) position_ = std::fmod(position_, static_cast<double>(frames_));
  fade_.jumpTo(0.0f);
  fade_.glideTo(1.0f, fadeFrames_);
  // A start past the end leaves a voice that does not loop Free. An empty clip ends Free too: when
  // looping, fmod by zero gives NaN, which fails this comparison.
  state_ = position_ < static_cast<double>(frames_) ? VoiceState::Playing : VoiceState::Free;
  // Skips 0 on wrap-around, because a VoiceId with generation 0 means no voice.
  if (++generation_ == 0) generation_ = 1;
}

void Voice::stop() {
  if (state_ == VoiceState::Paused) {
    state_ = VoiceState::Free;  // already silent: nothing to fade
  } else if (state_ == VoiceState::Playing || state_ == VoiceState::Pausing) {
    fadeOutTo(VoiceState::Stopping);
  }
}

void Voice::pause() {
  if (state_ == VoiceState::Playing) fadeOutTo(VoiceState::Pausing);
}

void Voice::unpause() {
  if (state_ != VoiceState::Paused && state_ != VoiceState::Pausing) return;
  state_ = VoiceState::Playing;
  fade_.glideTo(1.0f, fadeFrames_);
}

void Voice::setVolume(float volume) { volume_.glideTo(std::max(0.0f, volume), fadeFrames_); }

void Voice::setPitch(float pitch) {
  if (!std::isfinite(pitch)) pitch = 1.0f;  // a bad value from data must not derail the position
  // A 22050 Hz clip on a 44100 Hz output has ratio 0.5, so pitch 2 moves one clip frame per output
  // frame.
  step_ = std::clamp(pitch, kMinPitch, kMaxPitch) * rateRatio_;
}

double Voice::positionSeconds() const {
  if (state_ == VoiceState::Free || !clip_) return 0.0;
  return position_ / clip_->sampleRate();
}

void Voice::fadeOutTo(VoiceState after) {
  state_ = after;
  fade_.glideTo(0.0f, fadeFrames_);
}

void Voice::addTo(float* out, int frames) {
  if (state_ == VoiceState::Free || state_ == VoiceState::Paused) return;
  if (channels_ == 1) {
    addFrames<1>(out, frames);
  } else {
    addFrames<2>(out, frames);  // clips with more channels contribute their first two
  }
}

template <int Channels>
void Voice::addFrames(float* out, int frames) {
  // Most of the time no fade or volume change is under way: then the gain is one number.
  const bool steady = fade_.settled() && volume_.settled();
  const float steadyGain = fade_.value * volume_.value;
  for (int i = 0; i < frames; ++i) {
    const float gain = steady ? steadyGain : fade_.next() * volume_.next();
    const auto index = static_cast<std::size_t>(position_);
    const auto t = static_cast<float>(position_ - static_cast<double>(index));
    const float left = interpolate(frameSample(index, 0), frameSample(index + 1, 0), t);
    const float right = Channels == 1 ? left : interpolate(frameSample(index, 1), frameSample(index + 1, 1), t);
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    // The clip has run out: the rest of the buffer is left as it was, which amounts to silence
    // from a voice that only adds.
    if (!advance()) {
      state_ = VoiceState::Free;
      return;
    }
    if (finishFadeIfDone()) return;
  }
}

// The frame after the last is the first again when looping (a seamless wrap), silence otherwise.
float Voice::frameSample(std::size_t frame, int channel) const {
  if (frame >= frames_) {
    if (!loop_) return 0.0f;
    // One subtraction is enough: position_ stays below frames_ while playing, so the index + 1
    // asked for is at most frames_.
    frame -= frames_;
  }
  return fromPcm16(samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)]);
}

bool Voice::advance() {
  position_ += step_;
  const auto length = static_cast<double>(frames_);
  if (position_ < length) return true;
  if (!loop_) return false;
  // One step can be longer than a short loop, hence fmod: position 9 plus step 16 in a clip of 10
  // frames gives 25, which wraps to 5.
  position_ = std::fmod(position_, length);
  return true;
}

bool Voice::finishFadeIfDone() {
  // The state is tested as well as the fade, because a voice that has just started is Playing with
  // its fade still at zero.
  if ((state_ != VoiceState::Stopping && state_ != VoiceState::Pausing) || fade_.value > 0.0f) return false;
  state_ = state_ == VoiceState::Stopping ? VoiceState::Free : VoiceState::Paused;
  return true;
}

}  // namespace platform
