#pragma once
// Software mixer: a fixed pool of voices summed into interleaved stereo float output.
// Not thread-safe by itself; AudioDevice guards it when a real device pulls from another thread.
// mix() only depends on the calls made before it, so tests and benchmarks drive it directly.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/LinearRamp.h"
#include "platform/audio/PlayParams.h"
#include "platform/audio/Voice.h"
#include "platform/audio/VoiceId.h"

namespace platform {

class Mixer {
 public:
  static constexpr int kDefaultVoices = 64;
  static constexpr double kDefaultFadeSeconds = 0.004;

  explicit Mixer(int sampleRate, int maxVoices = kDefaultVoices, double fadeSeconds = kDefaultFadeSeconds);

  // Returns an invalid id when the clip is empty or every voice is busy.
  VoiceId play(std::shared_ptr<const AudioClip> clip, const PlayParams& params = {});
  void stop(VoiceId id);    // fades out, then frees the voice
  void pause(VoiceId id);   // fades out, then holds the position
  void unpause(VoiceId id); // fades back in from the held position
  void stopAll();
  void setVolume(VoiceId id, float volume);
  void setPitch(VoiceId id, float pitch);
  void setLoop(VoiceId id, bool loop);

  // Playing: started and not paused, stopped or ended (a fade-out in progress already counts as not playing).
  bool isPlaying(VoiceId id) const;
  bool isPaused(VoiceId id) const;
  double position(VoiceId id) const;  // seconds into the clip; 0 for a voice that is gone

  // Silences (with a short fade) or restores every voice of a group, playing on unheard, and
  // the voices started in it from now on.
  void setGroupMuted(SoundGroup group, bool muted);
  bool groupMuted(SoundGroup group) const { return groupMuted_[static_cast<int>(group)]; }

  // Silences everything with a short fade and freezes every voice until resumed.
  void setGlobalPause(bool paused);
  bool globallyPaused() const { return globallyPaused_; }

  // Overwrites `frames` interleaved stereo frames of `out` with the mix and advances the voices.
  void mix(float* out, int frames);

  int sampleRate() const { return sampleRate_; }
  int activeVoices() const;

 private:
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  void applyMasterAndLimit(float* out, int frames);

  int sampleRate_;
  int fadeFrames_;
  std::vector<Voice> voices_;
  struct VoiceSetting {
    SoundGroup group = SoundGroup::Effects;
    float volume = 1;  // as asked for; the voice plays it while its group is not muted
  };
  std::vector<VoiceSetting> settings_;  // by voice slot
  bool groupMuted_[2] = {false, false};
  LinearRamp master_;
  bool globallyPaused_ = false;
};

}  // namespace platform
