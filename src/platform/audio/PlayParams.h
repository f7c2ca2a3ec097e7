#pragma once

namespace platform {

// What a sound is, so a player can silence music or effects on their own.
enum class SoundGroup { Effects, Music };

// How a clip starts playing on the mixer.
struct PlayParams {
  float volume = 1.0f;
  float pitch = 1.0f;          // playback speed: 2 plays a clip in half its length, an octave up
  bool loop = false;
  double startSeconds = 0.0;   // where in the clip to begin
  SoundGroup group = SoundGroup::Effects;
};

}  // namespace platform
