/*
 * Draws integers and floats from one shared engine, so results depend on the seed and on the order
 * of calls across its users.
 */
#include "platform/time/Random.h"

namespace platform {

std::mt19937& Random::engine() {
  static std::mt19937 e(1);
  return e;
}

void Random::seed(uint32_t seed) { engine().seed(seed); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Needs 64 bits: from -2147483648 to 2147483647 the span is 4294967295, too large for int.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(engine()() % span));
}

float Random::range(float min, float max) {
  double u = static_cast<double>(engine()()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

}  // namespace platform
