/*
 * Fades a sprite down and up by letting two routines hand over to each other. start launches
 * FadeDown, which starts FadeUp when its loop ends, and the reverse.
 */
#include "AlphaUpDown.h"

#include "platform/graphics/SpriteRenderer.h"

using namespace platform;

namespace {
constexpr float kStep = 0.01f;
constexpr float kStepSeconds = 0.01f;
}  // namespace

void AlphaUpDown::describe(TypeBuilder<AlphaUpDown>& t) {
  t.field("min", &AlphaUpDown::min)
      .field("max", &AlphaUpDown::max)
      .routine("FadeDown", &AlphaUpDown::FadeDown)
      .routine("FadeUp", &AlphaUpDown::FadeUp);
}

void AlphaUpDown::start() { startRoutine("FadeDown"); }

void AlphaUpDown::setAlpha(float alpha) {
  // The tint is replaced by white: only the transparency pulses.
  if (auto* sprite = getComponent<SpriteRenderer>()) sprite->color = Color::white().withAlpha(alpha);
}

Routine AlphaUpDown::FadeDown() {
  // The only wait is inside the loop, so max must exceed min. From 1 to 0 it takes about a hundred
  // steps of 0.01, roughly a second of waiting.
  for (float i = max; min < i; i -= kStep) {
    setAlpha(i);
    co_await seconds(kStepSeconds);
  }
  startRoutine("FadeUp");
}

Routine AlphaUpDown::FadeUp() {
  for (float i = min; i < max; i += kStep) {
    setAlpha(i);
    co_await seconds(kStepSeconds);
  }
  startRoutine("FadeDown");
}

REGISTER_TYPE(AlphaUpDown);
