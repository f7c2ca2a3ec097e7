/*
 * Steps the registered sources on unscaled time and owns the sound device when one was asked for.
 * Each animate passes changed player settings to the mixer, then hands the elapsed time to the
 * silent mixer and, unless globally paused, to the sources. Sources find the system through
 * g_audio, and setDeviceWanted counts only if called before construction.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/app/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
AudioSystem* g_audio = nullptr;
bool g_deviceWanted = false;
}  // namespace

void AudioSystem::setDeviceWanted(bool wanted) { g_deviceWanted = wanted; }

AudioSystem::AudioSystem(World&) : lastTime_(Time::unscaledTime()) {
  g_audio = this;
  if (g_deviceWanted)
    device_ = std::make_unique<AudioDevice>(AudioDeviceSettings{}, [](std::string_view line) { Log::warning(line); });
}

AudioSystem::~AudioSystem() { g_audio = nullptr; }

AudioSystem* AudioSystem::current() { return g_audio; }

void AudioSystem::add(AudioSource& s) {
  // A source listed twice would be advanced twice per step.
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::remove(AudioSource& s) {
  auto it = std::find(sources_.begin(), sources_.end(), &s);
  if (it == sources_.end()) return;
  // While stepping, the slot is emptied and the list tidied afterwards.
  if (stepping_) *it = nullptr;
  else sources_.erase(it);
}

void AudioSystem::setGlobalPause(bool paused) {
  // Kept here as well, because animate must hold the sources even without a device.
  paused_ = paused;
  if (device_) device_->lock()->setGlobalPause(paused);
}

bool AudioSystem::silenced(SoundGroup group) {
  return !PlayerSettings::on(group == SoundGroup::Music ? PlayerSetting::Music : PlayerSetting::Sounds);
}

// The mixer follows the settings as soon as they change (read again only then).
void AudioSystem::followSettings() {
  if (!device_ || settingsSeen_ == PlayerSettings::generation()) return;
  settingsSeen_ = PlayerSettings::generation();
  auto mixer = device_->lock();
  for (SoundGroup g : {SoundGroup::Effects, SoundGroup::Music}) mixer->setGroupMuted(g, silenced(g));
}

void AudioSystem::animate() {
  followSettings();
  // From the double timeline, so many small steps add up exactly.
  double now = Time::unscaledTime();
  double dt = now - lastTime_;
  // Updated even while paused, so the paused time is not made up in one jump on resuming.
  lastTime_ = now;
  // Comes before the pause check because the mixer needs frames to finish its fade-out; it freezes
  // its voices itself.
  if (device_) device_->advanceSilently(dt);
  if (paused_) return;
  stepping_ = true;
  // Indexing stays valid if add grows the vector during a step, and emptied slots are skipped.
  for (size_t i = 0; i < sources_.size(); ++i)
    if (sources_[i]) sources_[i]->advance(dt);
  stepping_ = false;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), nullptr), sources_.end());
}

REGISTER_SYSTEM(AudioSystem);

}  // namespace platform
