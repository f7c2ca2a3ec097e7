/*
 * Compares the height with last frame's and logs a change; an unchanged height logs nothing.
 */
#include "FindDirection.h"

#include <sstream>

#include "platform/core/Transform.h"
#include "platform/log/Log.h"

using namespace platform;

void FindDirection::start() { preVector = transform().position(); }

void FindDirection::update() {
  Vec3 p = transform().position();
  std::ostringstream y;
  // The stream prints short numbers: rising from 2 to 2.5 logs "2.5++Y".
  y << p.y;
  if (p.y > preVector.y) Log::info(y.str() + "++Y");
  else if (p.y < preVector.y) Log::info(y.str() + "--Y");
  preVector = p;
}

REGISTER_TYPE(FindDirection);
