/*
 * Offers DestroyOnEnter under another type name, with its fields unchanged.
 */
#pragma once
#include "DestroyOnEnter.h"

class dest_obj : public DestroyOnEnter {
 public:
  static void describe(platform::TypeBuilder<dest_obj>& t) { t.inherit<DestroyOnEnter>(); }
};
