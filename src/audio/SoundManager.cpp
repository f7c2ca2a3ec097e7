/*
 * Plays effects and music, by name or by clip, through two sources that awake adds to the
 * manager's own object. Calls go to the one manager held in soundMan. Names are looked up in
 * sounds or music, and apart from one-shots and resumed music each play ends in the PlaySound
 * overload with a delay, which sets the clip, starts it and writes a trace line. Fading out runs
 * as a named routine, so PlayMusic and UnpauseMusic can cancel it.
 */
#include "audio/SoundManager.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/trace/Trace.h"

using namespace platform;

namespace {

constexpr const char* kNoManager = "Attempt to play a sound with no SoundManager in the scene";
constexpr const char* kDuplicate = "More than one SoundManager found in the scene";
constexpr const char* kNoClip = "No sound clip found with name ";
constexpr const char* kFadeRoutine = "FadeMusicOut";
constexpr float kMusicStartVolume = 0.6f;

AudioSource& addQuietSource(GameObject& object, bool loop, SoundGroup group) {
  auto* source = object.addComponent<AudioSource>();
  source->group = group;  // the grown-ups' corner silences music and effects on their own
  source->playOnAwake = false;
  source->traceAsAudio = false;  // this manager writes its own "sfx" and "music" lines
  source->setLoop(loop);
  return *source;
}

// Null when there is no manager and also when its source is gone, so one check covers both. A
// non-null result also means that soundMan can be dereferenced.
AudioSource* effectsSource() { return SoundManager::soundMan ? SoundManager::soundMan->sfxAudio.get() : nullptr; }
AudioSource* musicSource() { return SoundManager::soundMan ? SoundManager::soundMan->musicAudio.get() : nullptr; }

}  // namespace

void SoundManager::describe(TypeBuilder<SoundManager>& t) {
  t.field("sounds", &SoundManager::sounds)
      .field("music", &SoundManager::music)
      .op("PlaySfx", &SoundManager::callPlaySfx)
      .op("PlayMusic", &SoundManager::callPlayMusic)
      .op("PauseMusic", &SoundManager::callPauseMusic)
      .op("UnpauseMusic", &SoundManager::callUnpauseMusic)
      .op("PlaySfxInLoop", &SoundManager::callPlaySfxInLoop)
      .op("StopSfx", &SoundManager::callStopSfx)
      .op("StopSfxNow", &SoundManager::callStopSfxNow);
}

void SoundManager::awake() {
  if (soundMan && soundMan != this) {
    // A scene that holds the manager was entered again: the first one keeps playing.
    Log::error(kDuplicate);
    // Returning before the sources are added leaves the duplicate with none, and soundMan still
    // points to the first manager.
    gameObject().world().destroy(gameObject());
    return;
  }
  soundMan = this;
  sfxAudio = &addQuietSource(gameObject(), false, SoundGroup::Effects);
  musicAudio = &addQuietSource(gameObject(), true, SoundGroup::Music);
  // Surviving loads is what makes a second manager possible when its scene is entered again.
  gameObject().setKeepAcrossLoads(true);
}

void SoundManager::onDestroy() {
  // A destroyed duplicate must not clear the pointer to the manager that is still playing.
  if (soundMan == this) soundMan = nullptr;
}

// Warns and yields null when there is no manager. Calls that go straight to effectsSource() or
// musicSource() do nothing in that case, without a warning.
SoundManager* SoundManager::guarded() {
  if (!soundMan) Log::warning(kNoManager);
  return soundMan;
}

// --- effects ---------------------------------------------------------------------------------

void SoundManager::PlaySfx(const std::string& sfxName) {
  if (!guarded()) return;
  if (AudioSource* out = effectsSource()) soundMan->PlaySound(sfxName, soundMan->sounds, *out);
}

void SoundManager::PlaySfx(const std::string& sfxName, float delay) {
  if (!guarded()) return;
  if (AudioSource* out = effectsSource()) soundMan->PlaySound(sfxName, soundMan->sounds, *out, delay);
}

void SoundManager::PlaySfx(const AudioClipRef& sfxName) {
  if (!guarded()) return;
  Log::info("Play sfx in");
  if (AudioSource* out = effectsSource()) soundMan->PlaySound(sfxName, *out);
}

void SoundManager::PlaySfxClip(const AudioClipRef& clip) {
  if (AudioSource* out = effectsSource()) soundMan->PlaySound(clip, *out);
}

void SoundManager::PlaySfxOneShot(const AudioClipRef& clip) {
  AudioSource* out = effectsSource();
  if (!out || !clip) return;
  out->playOneShot(clip);
  // No setClip was made, so the clip is passed to the trace directly instead of being read from
  // the source.
  soundMan->trace(*out, clip, "oneshot");
}

void SoundManager::PlaySfxInDrag(const AudioClipRef& clip) {
  AudioSource* out = effectsSource();
  // A busy source drops the request, so the repeated calls of a drag do not restart the sound.
  if (!out || !clip || out->isPlaying()) return;
  out->setVolume(1);
  soundMan->PlaySound(clip, *out);
}

void SoundManager::PlaySfxInLoop(bool Loop) {
  // PlaySound and StopSound do not touch this flag, so it holds for later effects until it is set
  // again.
  if (AudioSource* out = effectsSource()) out->setLoop(Loop);
}

void SoundManager::StopSfx() {
  if (AudioSource* out = effectsSource()) soundMan->StopSound(*out);
}

void SoundManager::StopSfxNow() { StopSfx(); }

// --- music -----------------------------------------------------------------------------------

void SoundManager::PlayMusic(const std::string& trackName) {
  if (!guarded()) return;
  AudioSource* out = musicSource();
  if (!out) return;
  // A fade still running would turn the new track down and pause it.
  soundMan->stopRoutine(kFadeRoutine);
  out->setTime(0);
  // Needed on each start: an earlier fade may have left the volume near 0, and UnpauseMusic leaves
  // it at 1.
  out->setVolume(kMusicStartVolume);
  soundMan->PlaySound(trackName, soundMan->music, *out);
}

void SoundManager::PauseMusic(float fadeTime) {
  AudioSource* out = musicSource();
  if (!out) return;
  // Zero or a negative time pauses at once, which also keeps FadeMusicOut from dividing by zero.
  if (fadeTime > 0) {
    soundMan->trace(*out, out->clip, "fade");
    startRoutineOn(*soundMan, soundMan->FadeMusicOut(fadeTime), kFadeRoutine);
    return;
  }
  out->pause();
  soundMan->trace(*out, out->clip, "pause");
}

void SoundManager::UnpauseMusic() {
  AudioSource* out = musicSource();
  if (!out) return;
  // Cancelled first, or the fade would lower the volume set next and pause the music again.
  soundMan->stopRoutine(kFadeRoutine);
  out->setVolume(1);
  // Paused music resumes, stopped music starts, and music already playing only gets its volume
  // back.
  if (out->isPaused())
    out->unpause();
  else if (!out->isPlaying())
    out->play();
  soundMan->trace(*out, out->clip, "unpause");
}

// Real time, so the music also fades while the game is paused (time scale 0).
Routine SoundManager::FadeMusicOut(float time) {
  AudioSource* out = musicAudio.get();
  if (!out) co_return;
  // Read once, so that each step scales the same starting value and the fade is linear. From 0.6
  // over 2 seconds, 0.5 seconds in gives t = 0.25 and a volume of 0.75 * 0.6 = 0.45.
  const float startVolume = out->volume;
  const double startTime = Time::realtimeSinceStartup();
  for (;;) {
    double t = (Time::realtimeSinceStartup() - startTime) / time;
    // Leaves before setting a volume of 0, so the source keeps the last step's value while paused;
    // UnpauseMusic and PlayMusic both set it anew.
    if (t >= 1) break;
    out->setVolume(static_cast<float>((1 - t) * startVolume));
    co_await nextFrame();
  }
  out->pause();
  trace(*out, out->clip, "pause");
}

// --- the manager's own playing ---------------------------------------------------------------

AudioClipRef SoundManager::find(const std::string& name, const std::vector<AudioClipRef>& pool) {
  // Empty slots are skipped, and of two clips with the same name the earlier one wins.
  for (const AudioClipRef& clip : pool)
    if (clip && clip->name() == name) return clip;
  return nullptr;
}

void SoundManager::PlaySound(const std::string& soundName, const std::vector<AudioClipRef>& pool, AudioSource& audioOut) {
  // An unknown name only warns; the source keeps its clip and goes on playing.
  if (AudioClipRef clip = find(soundName, pool))
    PlaySound(clip, audioOut);
  else
    Log::warning(kNoClip + soundName);
}

void SoundManager::PlaySound(const std::string& soundName, const std::vector<AudioClipRef>& pool, AudioSource& audioOut,
                             float delay) {
  if (AudioClipRef clip = find(soundName, pool))
    PlaySound(clip, audioOut, delay);
  else
    Log::warning(kNoClip + soundName);
}

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource& audioOut) { PlaySound(clip, audioOut, 0); }

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource& audioOut, float delay) {
  if (!clip) return;  // a clip slot left empty in the scene: keep what plays
  audioOut.setClip(clip);
  audioOut.playDelayed(delay);
  // Written when the play is requested, so a delayed sound is traced before it is heard.
  trace(audioOut, clip, "play");
}

void SoundManager::StopSound(AudioSource& audioOut) {
  audioOut.stop();
  // Written on each call, even if the source was already silent.
  trace(audioOut, audioOut.clip, "stop");
}

void SoundManager::trace(const AudioSource& source, const AudioClipRef& clip, const char* op) const {
  // Told apart by address: whatever is not the manager's music source counts as an effect.
  const char* ev = &source == musicAudio.get() ? "music" : "sfx";
  nlohmann::json line{{"clip", clip ? clip->name() : ""}, {"op", op}};
  // The key is present only while the source is silenced, so a line without it means the source
  // was not.
  if (source.silenced()) line["muted"] = true;
  Trace::emit(ev, line);
}

REGISTER_TYPE(SoundManager);
