/*
 * Sums a fixed pool of voices into stereo output. play takes the first free voice and returns its
 * slot and generation; later calls go through find, which turns an outdated id into null and the
 * call into a no-op. mix adds up the voices, then applies the master gain, which carries the
 * global pause, and the limiter. settings_ runs parallel to voices_ and keeps the requested
 * volumes, so that unmuting can restore them.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// Many loud voices at once would clip hard; above the knee the sum bends smoothly towards full scale.
float softLimit(float x) {
  constexpr float kKnee = 0.8f;
  constexpr float kRoom = 1.0f - kKnee;
  const float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  // The curve leaves the knee with slope 1, so there is no kink, and does not exceed 1 in
  // magnitude. For x = 1.0, 0.8 + 0.2 * tanh(1) gives about 0.952.
  return std::copysign(kKnee + kRoom * std::tanh((magnitude - kKnee) / kRoom), x);
}

}  // namespace

// The default fade at 44100 Hz is 0.004 * 44100 = 176.4, rounded to 176 frames; at least one frame
// and one voice are kept.
Mixer::Mixer(int sampleRate, int maxVoices, double fadeSeconds)
    : sampleRate_(sampleRate),
      fadeFrames_(std::max(1, static_cast<int>(std::lround(fadeSeconds * sampleRate)))),
      voices_(static_cast<std::size_t>(std::max(1, maxVoices))),
      settings_(voices_.size()) {
  if (sampleRate <= 0) throw std::invalid_argument("mixer sample rate must be positive");
  master_.jumpTo(1.0f);
}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
  if (!clip || clip->frameCount() == 0) return {};
  auto freeVoice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state() == VoiceState::Free; });
  if (freeVoice == voices_.end()) return {};
  const auto slot = static_cast<std::size_t>(freeVoice - voices_.begin());
  // Stores the volume as asked for, before a muted group turns the heard one to 0.
  settings_[slot] = {params.group, params.volume};
  PlayParams heard = params;
  if (groupMuted(params.group)) heard.volume = 0;
  freeVoice->start(std::move(clip), heard, sampleRate_, fadeFrames_);
  if (freeVoice->state() == VoiceState::Free) return {};  // started past its end
  return VoiceId{static_cast<std::uint32_t>(freeVoice - voices_.begin()), freeVoice->generation()};
}

Voice* Mixer::find(VoiceId id) {
  // Dropping const is allowed since this overload runs on a mixer that is not const itself.
  return const_cast<Voice*>(std::as_const(*this).find(id));
}

const Voice* Mixer::find(VoiceId id) const {
  if (!id.valid() || id.slot >= voices_.size()) return nullptr;
  const Voice& v = voices_[id.slot];
  // The slot alone is not enough: it may have been reused since the id was given out, so the
  // generation must match too.
  return v.generation() == id.generation && v.state() != VoiceState::Free ? &v : nullptr;
}

void Mixer::stop(VoiceId id) {
  if (Voice* v = find(id)) v->stop();
}

void Mixer::pause(VoiceId id) {
  if (Voice* v = find(id)) v->pause();
}

void Mixer::unpause(VoiceId id) {
  if (Voice* v = find(id)) v->unpause();
}

void Mixer::stopAll() {
  for (Voice& v : voices_) v.stop();
}

void Mixer::setVolume(VoiceId id, float volume) {
  Voice* v = find(id);
  if (!v) return;
  VoiceSetting& s = settings_[id.slot];
  // Remembered even while the group is muted, so unmuting brings back the latest volume.
  s.volume = volume;
  v->setVolume(groupMuted(s.group) ? 0.0f : volume);
}

void Mixer::setGroupMuted(SoundGroup group, bool muted) {
  if (groupMuted(group) == muted) return;
  groupMuted_[static_cast<int>(group)] = muted;
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].state() != VoiceState::Free && settings_[i].group == group)
      voices_[i].setVolume(muted ? 0.0f : settings_[i].volume);
}

void Mixer::setPitch(VoiceId id, float pitch) {
  if (Voice* v = find(id)) v->setPitch(pitch);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  if (Voice* v = find(id)) v->setLoop(loop);
}

bool Mixer::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
  return v && v->state() == VoiceState::Playing;
}

bool Mixer::isPaused(VoiceId id) const {
  const Voice* v = find(id);
  // A voice still fading out towards its pause already counts as paused.
  return v && (v->state() == VoiceState::Paused || v->state() == VoiceState::Pausing);
}

double Mixer::position(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->positionSeconds() : 0.0;
}

void Mixer::setGlobalPause(bool paused) {
  globallyPaused_ = paused;
  // Only the master gain moves, so voices paused on their own remain paused after a global resume.
  master_.glideTo(paused ? 0.0f : 1.0f, fadeFrames_);
}

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state() != VoiceState::Free; }));
}

void Mixer::mix(float* out, int frames) {
  // Voices add to the buffer, so it must start at zero; frames past the end of a pause fade stay
  // silent.
  std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
  // While pausing globally the voices run only until the fade-out is over, so positions freeze there.
  const int running = globallyPaused_ ? std::min(frames, master_.framesToTarget()) : frames;
  // Once the pause fade is over nothing runs, so the voices keep their positions.
  if (running == 0) return;
  for (Voice& v : voices_) v.addTo(out, running);
  applyMasterAndLimit(out, running);
}

void Mixer::applyMasterAndLimit(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Advanced once per frame, not per sample, so both channels get the same gain and the fade
    // keeps its length.
    const float master = master_.next();
    out[2 * i] = softLimit(out[2 * i] * master);
    out[2 * i + 1] = softLimit(out[2 * i + 1] * master);
  }
}

}  // namespace platform
