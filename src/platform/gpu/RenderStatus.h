#pragma once
// The outcome of an operation that can fail for reasons outside the program (no display, no GL,
// a missing file): either fine, or one message a person can act on.

#include <string>
#include <utility>

namespace platform {

struct RenderStatus {
  bool ok = true;
  std::string message;

  static RenderStatus success() { return {}; }
  static RenderStatus failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace platform
