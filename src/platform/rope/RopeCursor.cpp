/*
 * Passes length changes and queries to a rope looked up afresh on each call, so no pointer is
 * kept; with no rope, the length reads as 0.
 */
#include "platform/rope/RopeCursor.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/rope/Rope.h"

namespace platform {

void RopeCursor::describe(TypeBuilder<RopeCursor>&) {}

Rope* RopeCursor::rope() const { return gameObject().getComponentInParent<Rope>(); }

void RopeCursor::changeLength(float newLength) {
  if (Rope* r = rope()) {
    r->setRestLength(newLength);
  } else if (!warned_) {
    // Not reset here, so later calls stay silent.
    warned_ = true;
    Log::warning("RopeCursor on \"" + gameObject().name() + "\" has no rope above it");
  }
}

float RopeCursor::length() const {
  const Rope* r = rope();
  return r ? r->restLength() : 0;
}

REGISTER_TYPE(RopeCursor);

}  // namespace platform
