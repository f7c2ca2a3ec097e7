#pragma once
// A stand-in for a renderer's component: it provides "color", "sprite" and "fill" to tweens and
// clips through the property bindings, as sprite renderers and images will. Sprites it knows are
// named "slime_..." (any other name is missing).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

class TintProbe : public platform::Component {
 public:
  platform::Color color = platform::Color::white();
  std::string sprite;
  float fill = 0;
  int spriteChanges = 0;

  static void describe(platform::TypeBuilder<TintProbe>& t);
};
