/*
 * Turns sound names into shared clips: load answers from a static cache or reads the WAV file at
 * kOutputRate, and the field codec calls it for names in scene data.
 */
#include "platform/audio/AudioLibrary.h"

#include <unordered_map>
#include <nlohmann/json.hpp>

#include "platform/audio/WavCodec.h"
#include "platform/scene/Assets.h"

namespace platform {

namespace {
std::unordered_map<std::string, AudioClipRef>& cache() {
  static std::unordered_map<std::string, AudioClipRef> c;
  return c;
}
}  // namespace

AudioClipRef AudioLibrary::load(const std::string& name, std::string& error) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  auto path = Assets::find("sounds/" + name + ".wav");
  if (!path) {
    error = "no sound named \"" + name + "\" (sounds/" + name + ".wav)";
    return nullptr;
  }
  try {
    auto clip = std::make_shared<const AudioClip>(AudioClip::loadWav(*path, kOutputRate));
    // Only a clip that loaded is cached, so a failed name is tried again next time.
    c.emplace(name, clip);
    return clip;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

// Clips still referenced elsewhere stay alive through their shared pointers.
void AudioLibrary::clear() { cache().clear(); }

void FieldCodec<AudioClipRef>::read(const nlohmann::json& j, AudioClipRef& v, FieldReader&) {
  // Null means no clip and is no error, unlike an unknown name.
  if (j.is_null()) { v.reset(); return; }
  if (!j.is_string()) throw FieldError("expected a sound name");
  std::string error;
  v = AudioLibrary::load(j.get<std::string>(), error);
  if (!v) throw FieldError(error);
}

}  // namespace platform
