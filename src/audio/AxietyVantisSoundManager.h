#pragma once
// The sound player of the squash and poke activities: clip objects only, three sources set up in
// the scene, one instance per scene (it does not survive a load).

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class AxietyVantisSoundManager : public platform::Behaviour {
 public:
  platform::AudioClipRef slime;
  platform::AudioClipRef click;
  platform::AudioClipRef slimeStrech;
  platform::Ref<platform::AudioSource> efxSource;
  platform::Ref<platform::AudioSource> musicSource;
  platform::Ref<platform::AudioSource> efxBackgrondSource;
  static inline AxietyVantisSoundManager* instance = nullptr;
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;

  static void describe(platform::TypeBuilder<AxietyVantisSoundManager>& t);

  void awake() override;
  void onDestroy() override;

  void PlaySingle(const platform::AudioClipRef& clip);
  void PlaySingleAtEnd(const platform::AudioClipRef& clip);
  void PlaySingleAtEndAndStop(const platform::AudioClipRef& clip);
  void StopPlaySingle();
  // The pitch chosen here stays on the effects source for later plays.
  void RandomizeSfx(const std::vector<platform::AudioClipRef>& clips);
  void PlaySingleForSec(const platform::AudioClipRef& clip, float t);
  void StopPlayingMusicWithVolume();
  void PlayMusicInLoop(bool Loop);
  void PlayMusicInDrag(const platform::AudioClipRef& clip);
  void PlayMusicEfxBGInLoop(const platform::AudioClipRef& clip);
  void StopPlayingEfxBGMusicWithVolume();
  // On an object of its own that is destroyed when the clip has played, so calls overlap.
  void PlayIndependentSound(const platform::AudioClipRef& clip);
  void PlayBackgroundMusic(const platform::AudioClipRef& clip);
  void PlayBackgroundMusic();
  void ChangeBackgroundMusic(const platform::AudioClipRef& clip);
  void StopBackgroundMusic();

 private:
  platform::Routine StopAfter(float t);
  platform::Routine destroyEfxIndependentGO(platform::Ref<platform::GameObject> soundObject, float length);
  void warnAboutMissingSources() const;

  // Buttons and animation events name the clip; it is loaded from the game's sounds.
  template <void (AxietyVantisSoundManager::*Play)(const platform::AudioClipRef&)>
  void playNamed(std::string clipName);
};
