/*
 * Both operations go through show(), which switches the listed objects on or off, activates the
 * partner button and then hides this one, so the two buttons take turns.
 */
#include "in_out_btn.h"

#include "platform/core/GameObject.h"

using namespace platform;

void in_out_btn::describe(TypeBuilder<in_out_btn>& t) {
  t.field("btns", &in_out_btn::btns).field("btn", &in_out_btn::btn).op("out_btn", &in_out_btn::out_btn).op("int_btn", &in_out_btn::int_btn);
}

void in_out_btn::show(bool buttons) {
  for (auto& b : btns)
    if (GameObject* o = b.get()) o->setActive(buttons);
  if (GameObject* other = btn.get()) other->setActive(true);
  gameObject().setActive(false);
}

void in_out_btn::out_btn() { show(false); }
void in_out_btn::int_btn() { show(true); }

REGISTER_TYPE(in_out_btn);
