#pragma once
// The activity's own sound objects (a squelch, a magnet hum), looked up by object name each time
// they are needed; a scene without the object simply stays quiet.

#include <string>

namespace platform {
class AudioSource;
}

class SceneSound {
 public:
  // The audio source of the active object of that name, or null.
  static platform::AudioSource* find(const std::string& objectName);
  // Starts it unless it is already playing.
  static void keepPlaying(const std::string& objectName);
  static void stop(const std::string& objectName);
  static bool isPlaying(const std::string& objectName);
};
