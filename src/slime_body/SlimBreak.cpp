/*
 * Schedules the fade and the removal of the object once, in start(); the tween does the rest.
 */
#include "slime_body/SlimBreak.h"

#include "platform/core/World.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"

using platform::Color;

void SlimBreak::describe(platform::TypeBuilder<SlimBreak>&) {}

void SlimBreak::start() {
  auto* sprite = getComponent<platform::SpriteRenderer>();
  if (!sprite) {
    // Nothing to fade; the piece still goes when it would have.
    platform::Log::warning("SlimBreak on \"" + gameObject().name() + "\" has no sprite to fade");
    // 4 s matches the normal course: 2 s of delay plus 2 s of fading.
    platform::World::current().destroy(gameObject(), 4);
    return;
  }
  // The callbacks run long after start() has returned, so they hold a Ref: if the renderer is
  // gone, reading gives white and writing does nothing.
  platform::Ref<platform::SpriteRenderer> faded(sprite);
  platform::Tween::to(
      *sprite, [faded] { return faded ? faded->color : Color::white(); },
      [faded](Color c) {
        if (faded) faded->color = c;
      },
      Color{1, 1, 1, 0}, 2)
      .delay(2)
      .onComplete(*this, [this] { platform::World::current().destroy(gameObject()); });
}

REGISTER_TYPE(SlimBreak);
