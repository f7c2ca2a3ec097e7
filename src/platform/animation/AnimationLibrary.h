#pragma once
// Animation assets by name: assets/animations/NAME.json holds one controller ({"controller": ...})
// or one clip ({"clip": ...}). Each is read on first use and kept for the run.

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class AnimationClip;
class AnimatorController;

class AnimationLibrary {
 public:
  // Throw LoadError naming the file and the place inside it.
  static const AnimatorController& controller(const std::string& name);
  static const AnimationClip& clip(const std::string& name);
  // An asset given as data, as if it were the file NAME.json (tests, generated assets). Assets
  // already handed out stay valid.
  static void define(const std::string& name, const nlohmann::json& data);
};

}  // namespace platform
