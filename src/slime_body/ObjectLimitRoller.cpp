#include "slime_body/ObjectLimitRoller.h"

#include <algorithm>

#include "platform/core/Transform.h"

void ObjectLimitRoller::describe(platform::TypeBuilder<ObjectLimitRoller>& t) {
  t.field("minX", &ObjectLimitRoller::minX)
      .field("maxX", &ObjectLimitRoller::maxX)
      .field("minY", &ObjectLimitRoller::minY)
      .field("maxY", &ObjectLimitRoller::maxY)
      .field("minZ", &ObjectLimitRoller::minZ)
      .field("maxZ", &ObjectLimitRoller::maxZ);
}

void ObjectLimitRoller::update() {
  const platform::Vec3 p = transform().localPosition();
  // max then min, so a box set inside out still gives an answer instead of undefined clamping.
  auto limit = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
  transform().setLocalPosition({limit(p.x, minX, maxX), limit(p.y, minY, maxY), limit(p.z, minZ, maxZ)});
}

REGISTER_TYPE(ObjectLimitRoller);
