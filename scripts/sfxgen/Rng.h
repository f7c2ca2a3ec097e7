#pragma once
// Deterministic random numbers: the same seed gives the same sound on every machine.

#include <cmath>
#include <cstdint>
#include <string_view>

namespace sfxgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // splitmix64: tiny, fast and well mixed, and identical everywhere (no library distributions).
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24); }  // [0, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  // A value spread evenly on a log scale (pitches): as many draws per octave low as high.
  float logUniform(float lo, float hi) { return lo * std::pow(hi / lo, uniform()); }
  float bipolar() { return 2.0f * uniform() - 1.0f; }  // white noise sample in [-1, 1)

  Rng fork() { return Rng(next()); }

 private:
  std::uint64_t state_;
};

// FNV-1a of a clip's name: its default seed, so a clip sounds the same whatever else is in the table.
constexpr std::uint64_t seedFromName(std::string_view name) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

}  // namespace sfxgen
