#include <string>

#include "Kinds.h"
#include "Recipes.h"

namespace sfxgen {

// Each layer is a whole recipe plus "at" (seconds) and "gain" (dB), with its own random stream.
Signal renderLayers(const Params& p, Context& ctx) {
  const auto& layers = p.raw("layers");
  if (!layers.is_array() || layers.empty()) p.fail("'layers' must be a non-empty list of recipes");
  Signal out;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Params layer(layers[i], p.where() + ", layer " + std::to_string(i + 1));
    const float at = layer.number("at", 0.0f);
    const float gainDb = layer.number("gain", 0.0f);
    Context own{ctx.rate, ctx.rng.fork(), false, 0.0f};
    Signal s = renderKind(layer, own);
    layer.requireAllUsed();
    addAt(out, s, framesFor(at, ctx.rate), dbToGain(gainDb));
  }
  return out;
}

}  // namespace sfxgen
