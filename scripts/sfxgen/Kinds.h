#pragma once
// The table of recipe kinds: the names the clip table uses, and how each can loop.

#include <string>
#include <string_view>

#include "Context.h"
#include "Params.h"
#include "Signal.h"

namespace sfxgen {

enum class LoopStyle {
  None,       // one-shots only
  Crossfade,  // noisy textures: rendered a little longer, the overlap blended into the start
  Periodic,   // renders an exact period itself when ctx.loop is set
};

struct Kind {
  std::string_view name;
  Signal (*render)(const Params&, Context&);
  LoopStyle loop;
};

const Kind* findKind(std::string_view name);
std::string kindNames();
// Renders the recipe named by the "kind" key of `p`.
Signal renderKind(const Params& p, Context& ctx);

}  // namespace sfxgen
