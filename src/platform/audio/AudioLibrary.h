#pragma once
// Sound clips by name, loaded once from sounds/<name>.wav (the asset folder, then the generated one).

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/FieldCodec.h"

namespace platform {

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioLibrary {
 public:
  static constexpr int kOutputRate = 44100;
  // Null with a reason when there is no such sound or it is broken.
  static AudioClipRef load(const std::string& name, std::string& error);
  static void clear();
};

// A clip in scene data is its name; a missing sound is a load error naming it.
template <>
struct FieldCodec<AudioClipRef> {
  static void read(const nlohmann::json& j, AudioClipRef& v, FieldReader&);
  static nlohmann::json write(const AudioClipRef& v, FieldWriter&) {
    return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
  }
};

}  // namespace platform
