/*
 * Reads JSON values into checked numbers, enum indexes and colours. Input that doesn't fit raises
 * a FieldError whose text names the problem, except in countFrom(), which returns its message.
 */
#include "platform/core/FieldCodec.h"

#include <cstdlib>
#include <limits>

#include "platform/core/GameObject.h"

namespace platform {

long long wholeNumberIn(const nlohmann::json& j, long long lowest, long long highest) {
  const std::string range = std::to_string(lowest) + ".." + std::to_string(highest);
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    // Compared as unsigned, because a value above the long long range would turn negative when
    // converted and slip under the upper bound. A negative highest is tested first, as its cast
    // would become a huge limit.
    if (highest < 0 || u > static_cast<unsigned long long>(highest))
      throw FieldError(std::to_string(u) + " is beyond the range " + range);
    return static_cast<long long>(u);
  }
  const auto v = j.get<long long>();
  if (v < lowest || v > highest) throw FieldError(std::to_string(v) + " is beyond the range " + range);
  return v;
}

// An empty result means the value fits; 0 checked against 1 and 8 gives "expected 1 to at most 8".
std::string countFrom(long long value, long long minimum, long long maximum) {
  if (value >= minimum && value <= maximum) return {};
  return "expected " + std::to_string(minimum) + " to at most " + std::to_string(maximum);
}

double numberIn(const nlohmann::json& j, double lowest, double highest) {
  const double v = j.get<double>();
  // Written as a negated test so that NaN, which fails both comparisons, is refused too.
  if (!(v >= lowest && v <= highest)) throw FieldError(j.dump() + " is beyond the range of a number here");
  return v;
}

int readEnum(const nlohmann::json& j, const std::vector<std::string>& names) {
  if (j.is_number_integer()) {
    const auto last = static_cast<long long>(names.size()) - 1;
    // Unsigned values are compared without conversion, so a huge one can't wrap into the valid
    // range. With three names the accepted numbers are 0 to 2.
    if (j.is_number_unsigned() ? j.get<unsigned long long>() > static_cast<unsigned long long>(last)
                               : j.get<long long>() < 0 || j.get<long long>() > last)
      throw FieldError("enum value out of range: " + j.dump() + " (0.." + std::to_string(last) + ")");
    return static_cast<int>(j.get<long long>());
  }
  if (j.is_string()) {
    // Names must match exactly, including case.
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == j.get<std::string>()) return static_cast<int>(i);
    std::string all;
    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
    throw FieldError("unknown value \"" + j.get<std::string>() + "\" (one of: " + all + ")");
  }
  throw FieldError("expected one of the names or a number");
}

const std::string& objectNameForError(const GameObject& object) { return object.name(); }

void readFloats(const nlohmann::json& j, float* out, size_t n, const char* what) {
  if (!j.is_array() || j.size() != n) throw FieldError(std::string("expected ") + what);
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) throw FieldError(std::string("expected numbers in ") + what);
    // The float limits are checked before the cast, so 1e39 is an error. Elements before a bad one
    // have already been written to out.
    out[i] = static_cast<float>(numberIn(j[i], std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
  }
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, FieldReader&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw FieldError("expected \"#rrggbb\" or \"#rrggbbaa\"");
    // Digits only: strtoul alone would also take a sign or spaces.
    if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      throw FieldError("expected hexadecimal digits in " + s);
    unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
    // Six digits get a full alpha byte: "#336699" becomes 0x336699ff, so red is 0x33 / 255 = 0.2
    // and alpha 1.
    if (s.size() == 7) bits = (bits << 8) | 0xff;
    v = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f, ((bits >> 8) & 0xff) / 255.0f,
         (bits & 0xff) / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b], [r, g, b, a] or \"#rrggbb\"");
  // Alpha starts at 1, which a three-element array leaves in place. Reading into c first keeps v
  // unchanged when an element is refused.
  float c[4] = {1, 1, 1, 1};
  readFloats(j, c, j.size(), "[r, g, b, a]");
  v = {c[0], c[1], c[2], c[3]};
}

}  // namespace platform
