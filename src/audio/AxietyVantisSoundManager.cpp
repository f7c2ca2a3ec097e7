/*
 * Plays clips through three sources assigned in the scene (effects, music and background effects)
 * and through short-lived objects for sounds that may overlap. Volume, loop flag, pitch and clip
 * stay on a shared source after a call, so each method inherits whatever it does not set itself.
 * Operations that carry a clip name go through playNamed, which loads the clip and hands it to the
 * matching method. awake keeps the first manager and destroys one found on another object.
 */
#include "audio/AxietyVantisSoundManager.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Random.h"

using namespace platform;

namespace {

constexpr const char* kIndependentRoutine = "destroyEfxIndependentGO";

// Sources are set in the scene; one left unset makes its operations do nothing (warned at wake).
template <class F>
void with(const Ref<AudioSource>& source, F&& fn) {
  if (AudioSource* s = source.get()) fn(*s);
}

// Leaves volume, loop flag and pitch alone; a caller that needs certain values sets them first.
void restart(AudioSource& s, const AudioClipRef& clip) {
  s.setClip(clip);
  s.play();
}

}  // namespace

// The target method is a template argument, so each instantiation has the plain string signature
// that op() registers, and one body serves them all.
template <void (AxietyVantisSoundManager::*Play)(const AudioClipRef&)>
void AxietyVantisSoundManager::playNamed(std::string clipName) {
  std::string error;
  // A clip that fails to load is reported and the sources keep doing what they did.
  if (AudioClipRef clip = AudioLibrary::load(clipName, error))
    (this->*Play)(clip);
  else
    Log::warning("AxietyVantisSoundManager: " + error);
}

void AxietyVantisSoundManager::describe(TypeBuilder<AxietyVantisSoundManager>& t) {
  using P = AxietyVantisSoundManager;
  // PlayBackgroundMusic is overloaded, so the cast in this list is needed to pick the version
  // without arguments.
  t.field("slime", &P::slime)
      .field("click", &P::click)
      .field("slimeStrech", &P::slimeStrech)
      .field("efxSource", &P::efxSource)
      .field("musicSource", &P::musicSource)
      .field("efxBackgrondSource", &P::efxBackgrondSource)
      .field("lowPitchRange", &P::lowPitchRange)
      .field("highPitchRange", &P::highPitchRange)
      .op("PlaySingle", &P::playNamed<&P::PlaySingle>)
      .op("PlaySingleAtEnd", &P::playNamed<&P::PlaySingleAtEnd>)
      .op("PlaySingleAtEndAndStop", &P::playNamed<&P::PlaySingleAtEndAndStop>)
      .op("StopPlaySingle", &P::StopPlaySingle)
      .op("StopPlayingMusicWithVolume", &P::StopPlayingMusicWithVolume)
      .op("PlayMusicInLoop", &P::PlayMusicInLoop)
      .op("PlayMusicInDrag", &P::playNamed<&P::PlayMusicInDrag>)
      .op("PlayMusicEfxBGInLoop", &P::playNamed<&P::PlayMusicEfxBGInLoop>)
      .op("StopPlayingEfxBGMusicWithVolume", &P::StopPlayingEfxBGMusicWithVolume)
      .op("PlayIndependentSound", &P::playNamed<&P::PlayIndependentSound>)
      .op("PlayBackgroundMusic", static_cast<void (P::*)()>(&P::PlayBackgroundMusic))
      .op("ChangeBackgroundMusic", &P::playNamed<&P::ChangeBackgroundMusic>)
      .op("StopBackgroundMusic", &P::StopBackgroundMusic);
}

void AxietyVantisSoundManager::awake() {
  if (!instance) {
    instance = this;
  } else if (&instance->gameObject() != &gameObject()) {
    // The whole object goes, not just this component. That is why the test above compares objects:
    // a second manager on the same object is left alone, since destroying it this way would take
    // the first one along.
    gameObject().world().destroy(gameObject());
    return;
  }
  warnAboutMissingSources();
}

void AxietyVantisSoundManager::onDestroy() {
  // The duplicate destroyed in awake is not the instance, so its end leaves the first manager in
  // place.
  if (instance == this) instance = nullptr;
}

void AxietyVantisSoundManager::warnAboutMissingSources() const {
  const std::pair<const char*, const Ref<AudioSource>*> sources[] = {
      {"efxSource", &efxSource}, {"musicSource", &musicSource}, {"efxBackgrondSource", &efxBackgrondSource}};
  for (auto& [name, source] : sources)
    if (!*source)
      Log::warning("AxietyVantisSoundManager on \"" + gameObject().name() + "\": " + name +
                   " is not set; its sounds stay silent");
}

// --- effects source --------------------------------------------------------------------------

void AxietyVantisSoundManager::PlaySingle(const AudioClipRef& clip) {
  with(efxSource, [&](AudioSource& s) {
    // Loop flag and volume are both reset because PlayMusicInLoop may have left looping on and
    // StopPlayingMusicWithVolume leaves the volume at 0.
    s.setLoop(false);
    s.setVolume(1);
    restart(s, clip);
  });
}

void AxietyVantisSoundManager::PlaySingleAtEnd(const AudioClipRef& clip) {
  with(efxSource, [&](AudioSource& s) {
    // Nothing is queued: a request made while the source is busy is dropped. The loop flag is not
    // touched here, so after PlayMusicInLoop(true) the clip repeats and later requests are dropped
    // until it is stopped.
    if (s.isPlaying()) return;
    s.setVolume(1);
    restart(s, clip);
  });
}

void AxietyVantisSoundManager::PlaySingleAtEndAndStop(const AudioClipRef& clip) {
  with(efxSource, [&](AudioSource& s) {
    // Drops the request when busy, like PlaySingleAtEnd, but then clears the loop flag and leaves
    // the volume as found.
    if (s.isPlaying()) return;
    s.setClip(clip);
    s.setLoop(false);
    s.play();
  });
}

void AxietyVantisSoundManager::StopPlaySingle() {
  with(efxSource, [](AudioSource& s) {
    s.stop();
    // Cleared so that a later PlaySingleAtEnd, which keeps the flag it finds, plays its clip once.
    s.setLoop(false);
  });
}

void AxietyVantisSoundManager::RandomizeSfx(const std::vector<AudioClipRef>& clips) {
  if (clips.empty()) {
    Log::warning("AxietyVantisSoundManager.RandomizeSfx: no clips to choose from");
    return;
  }
  // The index relies on the integer range leaving out its upper bound: three clips must give 0, 1
  // or 2.
  const AudioClipRef& clip = clips[static_cast<size_t>(Random::range(0, static_cast<int>(clips.size())))];
  float pitch = Random::range(lowPitchRange, highPitchRange);
  with(efxSource, [&](AudioSource& s) {
    s.setPitch(pitch);
    restart(s, clip);
  });
}

void AxietyVantisSoundManager::PlaySingleForSec(const AudioClipRef& clip, float t) {
  with(efxSource, [&](AudioSource& s) {
    s.setClip(clip);
    startRoutine(StopAfter(t));
    s.play();
  });
}

Routine AxietyVantisSoundManager::StopAfter(float t) {
  co_await seconds(t);
  // Ends through StopPlaySingle, so the loop flag is cleared along with the sound.
  StopPlaySingle();
}

// Acts on the effects source despite its name; StopBackgroundMusic is the one for the music
// source. The volume stays 0 until a method such as PlaySingle raises it.
void AxietyVantisSoundManager::StopPlayingMusicWithVolume() {
  with(efxSource, [](AudioSource& s) {
    s.setVolume(0);
    s.stop();
  });
}

void AxietyVantisSoundManager::PlayMusicInLoop(bool Loop) {
  // Changes only the flag on the effects source and starts nothing.
  with(efxSource, [&](AudioSource& s) { s.setLoop(Loop); });
}

// Repeated calls during a drag let the current sound run on instead of restarting it.
void AxietyVantisSoundManager::PlayMusicInDrag(const AudioClipRef& clip) { PlaySingleAtEnd(clip); }

// --- background-effects source ---------------------------------------------------------------

void AxietyVantisSoundManager::PlayMusicEfxBGInLoop(const AudioClipRef& clip) {
  with(efxBackgrondSource, [&](AudioSource& s) {
    // Undoes the 0 that StopPlayingEfxBGMusicWithVolume leaves behind.
    s.setVolume(1);
    s.setClip(clip);
    s.setLoop(true);
    s.play();
  });
}

void AxietyVantisSoundManager::StopPlayingEfxBGMusicWithVolume() {
  with(efxBackgrondSource, [](AudioSource& s) {
    s.setVolume(0);
    s.stop();
  });
}

void AxietyVantisSoundManager::PlayBackgroundMusic(const AudioClipRef& clip) {
  // This overload plays on the background-effects source and keeps its volume and loop flag; the
  // one without arguments plays the music source.
  with(efxBackgrondSource, [&](AudioSource& s) { restart(s, clip); });
}

// --- music source ----------------------------------------------------------------------------

void AxietyVantisSoundManager::PlayBackgroundMusic() {
  with(musicSource, [](AudioSource& s) {
    // Set on each start because StopBackgroundMusic leaves the volume at 0.
    s.setVolume(0.25f);
    s.play();
  });
}

void AxietyVantisSoundManager::ChangeBackgroundMusic(const AudioClipRef& clip) {
  with(musicSource, [&](AudioSource& s) { s.setClip(clip); });
  PlayBackgroundMusic();
}

void AxietyVantisSoundManager::StopBackgroundMusic() {
  with(musicSource, [](AudioSource& s) {
    s.setVolume(0);
    s.stop();
  });
}

// --- independent sounds ----------------------------------------------------------------------

void AxietyVantisSoundManager::PlayIndependentSound(const AudioClipRef& clip) {
  // Checked first because the clip's length is read below, and so that no object is created for
  // nothing.
  if (!clip) return;
  GameObject& soundObject = gameObject().world().createObject("efxIndependentGO");
  auto* source = soundObject.addComponent<AudioSource>();
  source->playOnAwake = false;
  restart(*source, clip);
  // The routine gets a Ref because the sound's object may be gone before the wait ends; in that
  // case there is nothing left to destroy.
  startRoutineOn(*this, destroyEfxIndependentGO(Ref<GameObject>(&soundObject), static_cast<float>(clip->lengthSeconds())),
                 kIndependentRoutine);
}

Routine AxietyVantisSoundManager::destroyEfxIndependentGO(Ref<GameObject> soundObject, float length) {
  co_await seconds(length);
  if (GameObject* o = soundObject.get()) o->world().destroy(*o);
}

REGISTER_TYPE(AxietyVantisSoundManager);
