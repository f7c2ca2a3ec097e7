#pragma once
// The game's effects and background music, reached from anywhere through static operations. One
// instance lives on an object of an early scene and survives every later load; a copy that wakes
// while it lives destroys itself.
//
// Named requests look the clip up in `sounds` (effects) or `music` by exact name. Effects share
// one source, so a new effect replaces the one playing; only the one-shot overlays.

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class SoundManager : public platform::Behaviour {
 public:
  std::vector<platform::AudioClipRef> sounds;
  std::vector<platform::AudioClipRef> music;
  static inline SoundManager* soundMan = nullptr;
  platform::Ref<platform::AudioSource> sfxAudio;
  platform::Ref<platform::AudioSource> musicAudio;

  static void describe(platform::TypeBuilder<SoundManager>& t);

  void awake() override;
  void onDestroy() override;

  static void PlaySfx(const std::string& sfxName);
  static void PlaySfx(const std::string& sfxName, float delay);
  static void PlaySfx(const platform::AudioClipRef& sfxName);
  static void PlaySfxClip(const platform::AudioClipRef& clip);
  static void PlaySfxOneShot(const platform::AudioClipRef& clip);
  // Called every frame of a drag: starts the clip only when nothing plays, so it never restarts mid-way.
  static void PlaySfxInDrag(const platform::AudioClipRef& clip);
  static void PlaySfxInLoop(bool Loop);
  static void StopSfx();
  static void StopSfxNow();
  static void PlayMusic(const std::string& trackName);
  static void PauseMusic(float fadeTime);
  static void UnpauseMusic();

 private:
  void PlaySound(const std::string& soundName, const std::vector<platform::AudioClipRef>& pool,
                 platform::AudioSource& audioOut);
  void PlaySound(const std::string& soundName, const std::vector<platform::AudioClipRef>& pool,
                 platform::AudioSource& audioOut, float delay);
  void PlaySound(const platform::AudioClipRef& clip, platform::AudioSource& audioOut);
  void PlaySound(const platform::AudioClipRef& clip, platform::AudioSource& audioOut, float delay);
  void StopSound(platform::AudioSource& audioOut);
  platform::Routine FadeMusicOut(float time);

  // The live instance, or null with the warning that guarded operations give.
  static SoundManager* guarded();
  static platform::AudioClipRef find(const std::string& name, const std::vector<platform::AudioClipRef>& pool);
  void trace(const platform::AudioSource& source, const platform::AudioClipRef& clip, const char* op) const;

  // By-name entry points for buttons and animation events.
  void callPlaySfx(std::string sfxName) { PlaySfx(sfxName); }
  void callPlayMusic(std::string trackName) { PlayMusic(trackName); }
  void callPauseMusic(float fadeTime) { PauseMusic(fadeTime); }
  void callUnpauseMusic() { UnpauseMusic(); }
  void callPlaySfxInLoop(bool loop) { PlaySfxInLoop(loop); }
  void callStopSfx() { StopSfx(); }
  void callStopSfxNow() { StopSfxNow(); }
};
