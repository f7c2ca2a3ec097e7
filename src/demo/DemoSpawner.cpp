/*
 * Places a row of template copies under its own transform at start and schedules the destruction
 * of each one.
 */
#include "DemoSpawner.h"

#include "platform/core/World.h"

using namespace platform;

void DemoSpawner::describe(TypeBuilder<DemoSpawner>& t) {
  t.field("ball", &DemoSpawner::ball).field("count", &DemoSpawner::count).field("lifetime", &DemoSpawner::lifetime);
}

void DemoSpawner::start() {
  for (int i = 0; i < count; ++i) {
    GameObject* b = ball.instantiate({Vec3{static_cast<float>(i), 2, 0}, std::nullopt, &transform()});
    // Lifetimes are staggered: with the defaults the copies go after 1, 2 and 3 s.
    if (b) World::current().destroy(*b, lifetime * static_cast<float>(i + 1));
  }
}

REGISTER_TYPE(DemoSpawner);
