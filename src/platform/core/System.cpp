/*
 * Holds the system factories in a function-local static, built on first use, so static
 * registrations work in any order.
 */
#include "platform/core/System.h"

namespace platform {

std::vector<SystemFactory>& systemFactories() {
  static std::vector<SystemFactory> f;
  return f;
}

}  // namespace platform
