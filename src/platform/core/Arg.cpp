/*
 * Turns text or an argument of another kind into the kind an operation expects, giving nullopt on
 * a mismatch so that the caller can report it.
 */
#include "platform/core/Arg.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
  }
  return "none";
}

// The variant's index is the kind, so ArgKind and the alternatives of Arg must keep the same
// order.
ArgKind argKindOf(const Arg& arg) { return static_cast<ArgKind>(arg.index()); }

std::optional<Arg> parseArg(ArgKind kind, const std::string& text) {
  switch (kind) {
    case ArgKind::None:
      if (text.empty()) return Arg{};
      return std::nullopt;
    case ArgKind::String: return Arg{text};
    case ArgKind::Bool:
      if (text == "true" || text == "1") return Arg{true};
      if (text == "false" || text == "0") return Arg{false};
      return std::nullopt;
    case ArgKind::Int: {
      if (text.empty()) return std::nullopt;
      char* end = nullptr;
      // strtol sets errno only on failure, so an old value has to be cleared first.
      errno = 0;
      long v = std::strtol(text.c_str(), &end, 10);
      // Refuses trailing text such as "12px" and values outside 32 bits such as "3000000000",
      // which a 64-bit long would hold.
      if (*end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return Arg{static_cast<int>(v)};
    }
    case ArgKind::Float: {
      if (text.empty()) return std::nullopt;
      char* end = nullptr;
      float v = std::strtof(text.c_str(), &end);
      // The finite test also refuses "nan", "inf" and overflow such as "1e50".
      if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
      return Arg{v};
    }
  }
  return std::nullopt;
}

std::optional<Arg> coerceArg(ArgKind kind, const Arg& arg) {
  ArgKind have = argKindOf(arg);
  if (have == kind) return arg;
  if (kind == ArgKind::None) return Arg{};  // extra argument of an event is dropped
  if (kind == ArgKind::Float && have == ArgKind::Int) return Arg{static_cast<float>(std::get<int>(arg))};
  if (kind == ArgKind::String && have == ArgKind::None) return Arg{std::string()};
  return std::nullopt;
}

}  // namespace platform
