/*
 * Drop tweens the piece down and ResetHit, run when the tween ends, hides it and puts it back at
 * the position saved by start.
 */
#include "FallingScreen.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"

using namespace platform;

void FallingScreen::describe(TypeBuilder<FallingScreen>& t) {
  t.field("time", &FallingScreen::time)
      .field("StartPos", &FallingScreen::StartPos)
      .op("Drop", &FallingScreen::Drop)
      .op("ResetHit", &FallingScreen::ResetHit);
}

void FallingScreen::start() { StartPos = transform().position(); }

void FallingScreen::Drop() {
  // Each drop gets its own duration, so pieces dropped together spread out: with the delay they
  // finish 1.4 to 3 seconds later.
  time = Random::range(0.4f, 2.0f);
  Tween::moveLocalAxisTo(gameObject(), Axis::Y, -7, time)
      .ease(Ease::InSine)
      .delay(1)
      .onComplete(*this, [this] { ResetHit(); });
}

void FallingScreen::ResetHit() {
  if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setEnabled(false);
  transform().setPosition(StartPos);
}

REGISTER_TYPE(FallingScreen);
