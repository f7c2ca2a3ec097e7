/*
 * Gives DestroyOnEnter's trigger behaviour and description a separate class.
 */
#pragma once
#include "DestroyOnEnter.h"

class ExtraDestroy : public DestroyOnEnter {
 public:
  static void describe(platform::TypeBuilder<ExtraDestroy>& t) { t.inherit<DestroyOnEnter>(); }
};
