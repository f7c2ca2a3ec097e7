#pragma once
// Seeded random numbers, so that a headless run is the same for the same seed.

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static void seed(uint32_t seed);
  // min inclusive, max exclusive; returns min when the range is empty.
  static int range(int min, int max);
  // both bounds inclusive.
  static float range(float min, float max);
  static float value() { return range(0.0f, 1.0f); }

 private:
  static std::mt19937& engine();
};

}  // namespace platform
