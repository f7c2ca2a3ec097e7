/*
 * Remembers the cursor's visibility, initially true, and passes each setVisible call to the driver
 * if there is one; setDriver itself sends nothing.
 */
#include "platform/input/Cursor.h"

namespace platform {

namespace {
bool& shown() {
  static bool value = true;
  return value;
}
std::function<void(bool)>& driver() {
  static std::function<void(bool)> fn;
  return fn;
}
}  // namespace

void Cursor::setVisible(bool visible) {
  shown() = visible;
  if (driver()) driver()(visible);
}

bool Cursor::visible() { return shown(); }

void Cursor::setDriver(std::function<void(bool)> fn) { driver() = std::move(fn); }

}  // namespace platform
