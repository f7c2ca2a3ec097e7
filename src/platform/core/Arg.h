#pragma once
// The one optional argument of an operation called by name (buttons, events, messages, scripts).

#include <optional>
#include <string>
#include <variant>

namespace platform {

enum class ArgKind { None, Int, Float, Bool, String };

using Arg = std::variant<std::monostate, int, float, bool, std::string>;

const char* argKindName(ArgKind kind);
ArgKind argKindOf(const Arg& arg);
// Parses text as the given kind ("true"/"false"/"1"/"0" for bools); nullopt when it does not fit.
std::optional<Arg> parseArg(ArgKind kind, const std::string& text);
// Converts between kinds where that is lossless enough for a bound call (int -> float and the like).
std::optional<Arg> coerceArg(ArgKind kind, const Arg& arg);

}  // namespace platform
