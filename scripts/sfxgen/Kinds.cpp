/*
 * Ties the kind names in recipes to their render functions and loop styles through one constant
 * table. renderClip looks a kind up for its loop style before rendering, and renderLayers calls
 * renderKind for each layer, so layers can nest.
 */
#include "Kinds.h"

#include <array>

#include "Recipes.h"

namespace sfxgen {

namespace {

// Raise the count with each new row: too low does not compile, and too high leaves a row with no
// render function.
constexpr std::array<Kind, 16> kKinds{{
    {"modal", renderModal, LoopStyle::None},
    {"plop", renderPlop, LoopStyle::None},
    {"crunch", renderCrunch, LoopStyle::None},
    {"rattle", renderRattle, LoopStyle::None},
    {"squelch", renderSquelch, LoopStyle::Crossfade},
    {"pour", renderPour, LoopStyle::Crossfade},
    {"spray", renderSpray, LoopStyle::Crossfade},
    {"squirt", renderSquirt, LoopStyle::None},
    {"boing", renderBoing, LoopStyle::None},
    {"glide", renderGlide, LoopStyle::None},
    {"hum", renderHum, LoopStyle::Periodic},
    {"jingle", renderJingle, LoopStyle::None},
    {"tune", renderTune, LoopStyle::Periodic},
    {"voice", renderVoice, LoopStyle::None},
    {"cheer", renderCheer, LoopStyle::None},
    {"layers", renderLayers, LoopStyle::None},
}};

}  // namespace

const Kind* findKind(std::string_view name) {
  for (const Kind& k : kKinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

std::string kindNames() {
  std::string names;
  for (const Kind& k : kKinds) {
    if (!names.empty()) names += ", ";
    names += k.name;
  }
  return names;
}

Signal renderKind(const Params& p, Context& ctx) {
  const std::string name = p.text("kind", "");
  const Kind* kind = findKind(name);
  // Relies on p.fail not returning, since `kind` is dereferenced next.
  if (!kind) p.fail("unknown kind '" + name + "' (known: " + kindNames() + ")");
  return kind->render(p, ctx);
}

}  // namespace sfxgen
