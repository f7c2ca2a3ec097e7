#pragma once
// A sound player on an object. Its playback runs on the game's frame clock (real, unscaled time),
// so is-playing, delays and clip ends are the same in every run; in a window the mixer plays the
// same sounds alongside. The global pause (AudioListener) stops both.

#include <string>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/PlayParams.h"
#include "platform/audio/VoiceId.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  // Sources of the sound manager write their own trace lines ("sfx", "music").
  bool traceAsAudio = true;
  // Music or effects: the player's settings silence each on its own.
  SoundGroup group = SoundGroup::Effects;

  static void describe(TypeBuilder<AudioSource>& t);

  void play();
  void playDelayed(float seconds);
  void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  void stop();
  void pause();
  void unpause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Plays on unheard: the player's settings silence its group.
  bool silenced() const;
  double time() const { return position_; }
  void setTime(double seconds);
  void setVolume(float v);
  void setPitch(float p);
  void setLoop(bool l);
  void setClip(AudioClipRef c);

  void onEnable() override;
  void onDisable() override;
  void dump(nlohmann::json& out) const override;

  // The audio system's clock step.
  void advance(double seconds);

 private:
  struct OneShot {
    AudioClipRef clip;
    double position;
    VoiceId voice;
  };
  void start(double delay);
  void traceOp(const char* op) const;
  void endMainVoice();

  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
  double delay_ = 0;
  VoiceId voice_{};
  std::vector<OneShot> oneShots_;
};

// The global pause of every source (the listener).
class AudioListener {
 public:
  static void setPause(bool paused);
  static bool paused();
};

}  // namespace platform
