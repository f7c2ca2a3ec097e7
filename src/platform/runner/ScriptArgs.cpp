/*
 * Turns a script word into a number, accepting it only when the whole word was read; out is
 * written even on failure, so test the result first.
 */
#include "platform/runner/ScriptArgs.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace platform {

bool parseScriptFloat(const std::string& word, float& out) {
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return !word.empty() && *end == '\0' && std::isfinite(out);
}

bool parseScriptInt(const std::string& word, int& out) {
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  out = static_cast<int>(v);
  return !word.empty() && *end == '\0' && v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace platform
