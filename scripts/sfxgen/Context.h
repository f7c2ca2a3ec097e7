#pragma once
// What a recipe renders with besides its own parameters.

#include "Rng.h"

namespace sfxgen {

struct Context {
  int rate = 22050;
  Rng rng{1};
  bool loop = false;             // render something that repeats without a seam
  float loopOverlapSeconds = 0;  // extra length to render; blended into the start afterwards
};

}  // namespace sfxgen
