/*
 * Moves an object by one fixed step per swipe. The touch's start is stored when it begins, and the
 * first move far enough from it makes the step and sets swiped, which holds off further steps
 * until a touch ends.
 */
#include "slime_body/MultiTouchDrag.h"

#include <cmath>

using platform::Input;
using platform::TouchPhase;
using platform::Vec3;

void MultiTouchDrag::describe(platform::TypeBuilder<MultiTouchDrag>& t) {
  t.field("cube", &MultiTouchDrag::cube).field("swiped", &MultiTouchDrag::swiped);
}

Vec3 MultiTouchDrag::stepFor(platform::Vec2 from, platform::Vec2 to) {
  // Positive dx: the finger went left; positive dy: it went down.
  const float dx = from.x - to.x, dy = from.y - to.y;
  // A swipe from (100, 100) to (40, 120) has dx 60 and dy -20, so it is sideways and steps by (-5,
  // 0, 0). Equal sizes count as vertical.
  const bool sideways = std::fabs(dx) > std::fabs(dy);
  if (sideways && dx > 0) return {-5, 0, 0};
  if (sideways && dx < 0) return {5, 0, 0};
  if (!sideways && dy > 0) return {0, -5, 0};
  if (!sideways && dy < 0) return {0, 5, 0};
  return {};
}

void MultiTouchDrag::swipe(const platform::Touch& touch) {
  // The straight-line distance counts: a move of (30, 40) is exactly 50 and does not step yet.
  if ((initTouch.position - touch.position).length() <= 50) return;
  if (platform::GameObject* moved = cube.get()) moved->transform().translate(stepFor(initTouch.position, touch.position));
  swiped = true;
}

void MultiTouchDrag::update() {
  for (const platform::Touch& touch : Input::touches()) {
    if (touch.phase == TouchPhase::Began) {
      initTouch = touch;
    } else if (touch.phase == TouchPhase::Moved && !swiped) {
      swipe(touch);
    } else if (touch.phase == TouchPhase::Ended) {
      initTouch = {};
      swiped = false;
    }
  }
}

REGISTER_TYPE(MultiTouchDrag);
