/*
 * Runs each sound on two tracks: the source's own clock (position_, delay_ and the one-shot list)
 * decides what is playing and when it ends, while mixer voices only make it heard. State changes
 * update the clock first-hand and are passed to the voice when there is a device. onEnable
 * registers the source with the audio system, which then calls advance; onDisable stops it and
 * unregisters it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

// Does nothing without an audio system or device, so voice ids stay invalid and the clock carries
// on alone. The lock is held for the whole of fn.
template <class F>
void withMixer(F&& fn) {
  if (AudioSystem* a = AudioSystem::current())
    if (AudioDevice* d = a->device()) {
      auto m = d->lock();
      fn(*m);
    }
}

double lengthOf(const AudioClipRef& c) { return c ? c->lengthSeconds() : 0; }

}  // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .enumField("group", &AudioSource::group, {"effects", "music"})
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop)
      .op("Pause", &AudioSource::pause)
      .op("UnPause", &AudioSource::unpause);
}

void AudioSource::traceOp(const char* op) const {
  if (!traceAsAudio) return;
  nlohmann::json line{{"object", gameObject().name()}, {"clip", clip ? clip->name() : ""}, {"op", op}};
  if (silenced()) line["muted"] = true;
  Trace::emit("audio", line);
}

bool AudioSource::silenced() const { return AudioSystem::silenced(group); }

void AudioSource::endMainVoice() {
  // The voice may have ended already; the mixer ignores an id that no longer matches.
  if (voice_.valid()) withMixer([&](Mixer& m) { m.stop(voice_); });
  voice_ = {};
}

// Restarts from zero even if already playing. With a delay no voice starts here, as advance starts
// it when the delay runs out. Without a clip the source stays stopped, though the trace line is
// still written.
void AudioSource::start(double delay) {
  endMainVoice();
  playing_ = clip != nullptr;
  paused_ = false;
  position_ = 0;
  delay_ = std::max(0.0, delay);
  traceOp("play");
  if (playing_ && delay_ == 0)
    withMixer([&](Mixer& m) { voice_ = m.play(clip, {volume, pitch, loop, 0.0, group}); });
}

void AudioSource::play() { start(0); }
void AudioSource::playDelayed(float seconds) { start(seconds); }

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  // Tracked even when no voice was given, so isPlaying holds for the clip's length. The voice's
  // volume is fixed here, since setVolume reaches only the main voice.
  OneShot s{oneShot, 0, {}};
  withMixer([&](Mixer& m) { s.voice = m.play(oneShot, {volume * volumeScale, pitch, false, 0.0, group}); });
  oneShots_.push_back(std::move(s));
}

void AudioSource::stop() {
  // Taken before the state is cleared, so stopping an idle source, as onDisable may do, writes no
  // trace line.
  bool was = playing_ || !oneShots_.empty();
  playing_ = false;
  paused_ = false;
  position_ = 0;
  delay_ = 0;
  endMainVoice();
  for (auto& s : oneShots_)
    if (s.voice.valid()) withMixer([&](Mixer& m) { m.stop(s.voice); });
  oneShots_.clear();
  if (was) traceOp("stop");
}

void AudioSource::pause() {
  // Only the main clip pauses; one-shots run on and can keep isPlaying true.
  if (!playing_ || paused_) return;
  paused_ = true;
  if (voice_.valid()) withMixer([&](Mixer& m) { m.pause(voice_); });
  traceOp("pause");
}

void AudioSource::unpause() {
  if (!paused_) return;
  paused_ = false;
  // Without a voice, for instance when all were busy at the start, a new one begins at the clock's
  // position. During a delay none starts, because advance will do it.
  if (voice_.valid()) withMixer([&](Mixer& m) { m.unpause(voice_); });
  else if (playing_ && delay_ == 0)
    withMixer([&](Mixer& m) { voice_ = m.play(clip, {volume, pitch, loop, position_, group}); });
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::setTime(double seconds) {
  // Without a clip the length is 0, so the position becomes 0 too.
  position_ = std::clamp(seconds, 0.0, lengthOf(clip));
  if (playing_ && !paused_ && delay_ == 0) {
    // The mixer offers no seek, so the old voice ends and a new one starts at the new position.
    endMainVoice();
    withMixer([&](Mixer& m) { voice_ = m.play(clip, {volume, pitch, loop, position_, group}); });
  }
}

void AudioSource::setVolume(float v) {
  // NaN would pass through clamp, so a value that is not finite becomes silence.
  volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (voice_.valid()) withMixer([&](Mixer& m) { m.setVolume(voice_, volume); });
}

void AudioSource::setPitch(float p) {
  pitch = std::isfinite(p) ? p : 1.0f;
  if (voice_.valid()) withMixer([&](Mixer& m) { m.setPitch(voice_, pitch); });
}

void AudioSource::setLoop(bool l) {
  loop = l;
  if (voice_.valid()) withMixer([&](Mixer& m) { m.setLoop(voice_, loop); });
}

void AudioSource::setClip(AudioClipRef c) {
  if (c == clip) return;
  clip = std::move(c);
}

void AudioSource::onEnable() {
  if (AudioSystem* a = AudioSystem::current()) a->add(*this);
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
  if (AudioSystem* a = AudioSystem::current()) a->remove(*this);
}

void AudioSource::advance(double seconds) {
  // The sign of pitch is dropped, so time always counts towards the end: at pitch 2 or -2 a 3 s
  // clip lasts 1.5 s, and at 0 it does not end by itself.
  double speed = std::fabs(pitch);
  // One-shots step before the pause check below, which concerns the main clip only.
  for (auto& s : oneShots_) s.position += seconds * speed;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const OneShot& s) { return s.position + 1e-9 >= lengthOf(s.clip); }),
                  oneShots_.end());
  if (!playing_ || paused_) return;
  if (delay_ > 0) {
    delay_ -= seconds;
    // The tolerance absorbs rounding from many small steps. With 0.010 s left and a 0.016 s step,
    // delay_ becomes -0.006, so the clip starts and the clock moves on by 0.006 s.
    if (delay_ > 1e-9) return;
    seconds = std::max(0.0, -delay_);  // what is left of this step after the delay ran out
    delay_ = 0;
    withMixer([&](Mixer& m) { voice_ = m.play(clip, {volume, pitch, loop, 0.0, group}); });
  }
  double length = lengthOf(clip);
  position_ += seconds * speed;
  if (position_ + 1e-9 < length) return;
  if (loop && length > 0) {
    // Keeps the overshoot, so loops do not drift: 2.3 s into a 2 s clip becomes 0.3 s.
    position_ = std::fmod(position_, length);
    return;
  }
  // The clip ran out: the source stops by itself.
  playing_ = false;
  position_ = 0;
  // The id is dropped without a mixer stop, so this does not cut off frames the voice may still
  // have to play.
  voice_ = {};
}

void AudioSource::dump(nlohmann::json& out) const {
  out["audio"] = {{"clip", clip ? clip->name() : ""}, {"playing", isPlaying()}, {"time", position_}, {"volume", volume}};
}

void AudioListener::setPause(bool paused) {
  if (AudioSystem* a = AudioSystem::current()) a->setGlobalPause(paused);
}

bool AudioListener::paused() {
  AudioSystem* a = AudioSystem::current();
  return a && a->globallyPaused();
}

REGISTER_TYPE(AudioSource);

}  // namespace platform
