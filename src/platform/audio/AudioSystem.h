#pragma once
// Steps every live audio source on the frame clock and, in a window, owns the sound device.

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PlayParams.h"
#include "platform/core/System.h"

namespace platform {

class AudioSource;

class AudioSystem : public System {
 public:
  explicit AudioSystem(World&);
  ~AudioSystem() override;
  static AudioSystem* current();
  // Only the windowed game asks for a sound device; tests, benchmarks and headless runs are silent.
  static void setDeviceWanted(bool wanted);

  void animate() override;
  void add(AudioSource& s);
  void remove(AudioSource& s);
  // The device's mixer, or null when headless or silent.
  AudioDevice* device() { return device_.get(); }
  bool globallyPaused() const { return paused_; }
  // Whether the player's settings (or --mute) silence this group now.
  static bool silenced(SoundGroup group);
  void setGlobalPause(bool paused);

 private:
  std::vector<AudioSource*> sources_;
  std::unique_ptr<AudioDevice> device_;
  bool paused_ = false;
  double lastTime_ = 0;
  bool stepping_ = false;
  unsigned settingsSeen_ = ~0u;
  void followSettings();
};

}  // namespace platform
