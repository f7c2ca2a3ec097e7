/*
 * Steps the bloom threshold on each update, falling while maxValue is true and rising while it is
 * false.
 */
#include "ValueLoops.h"

#include "platform/effects/BloomEffect.h"

using namespace platform;

void ValueLoops::describe(TypeBuilder<ValueLoops>& t) {
  t.field("trash", &ValueLoops::trash).field("maxValue", &ValueLoops::maxValue);
}

void ValueLoops::start() {
  if (auto* bloom = getComponent<BloomEffect>()) trash = bloom->threshold;
}

void ValueLoops::update() {
  auto* bloom = getComponent<BloomEffect>();
  if (!bloom || !bloom->enabled()) return;
  if (maxValue) {
    trash -= 0.02f;
    bloom->threshold = trash;
    // Tested after the write, so the threshold passes the limit by up to one step: 0.41 goes to
    // 0.39, then turns.
    if (trash < 0.4f) maxValue = false;
  } else {
    trash += 0.02f;
    bloom->threshold = trash;
    if (trash > 0.7f) maxValue = true;
  }
}

REGISTER_TYPE(ValueLoops);
