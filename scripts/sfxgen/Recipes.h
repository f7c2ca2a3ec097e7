#pragma once
// The sound recipes ("kinds" in the clip table). Each reads its parameters, with defaults, and
// returns a mono signal at ctx.rate; level and edges are finished by the caller.

#include "Context.h"
#include "Params.h"
#include "Signal.h"

namespace sfxgen {

// Knocks, ticks and clicks: a few damped partials and a breath of noise.
Signal renderModal(const Params& p, Context& ctx);
// Bubbles and pops: sines whose pitch rises as they decay, one or a scattered handful.
Signal renderPlop(const Params& p, Context& ctx);
// Crunches and crackles: many tiny band-passed noise grains, early-weighted, with a soft thump.
Signal renderCrunch(const Params& p, Context& ctx);
// Beads and shakers: swarms of tiny hard ticks, evenly spread or in bursts.
Signal renderRattle(const Params& p, Context& ctx);

// Squelches and squishes: noise through a wandering resonance, gated wet, with low bubbles.
Signal renderSquelch(const Params& p, Context& ctx);
// Pouring liquids: a gurgle of bubbles over a soft rushing bed.
Signal renderPour(const Params& p, Context& ctx);
// Aerosols and foam: band-limited hiss with a pressure burst, optionally crackling.
Signal renderSpray(const Params& p, Context& ctx);
// Pumps, tubes and slices: a noise band swept down in pitch.
Signal renderSquirt(const Params& p, Context& ctx);

// Jelly wobbles: a tone whose pitch and level wobble and settle.
Signal renderBoing(const Params& p, Context& ctx);
// Stretches and whees: a rubbery tone gliding in pitch.
Signal renderGlide(const Params& p, Context& ctx);
// Hums: soft harmonic drones with slow beating; exactly periodic when looped.
Signal renderHum(const Params& p, Context& ctx);

// Short tunes: a sequence of notes on one instrument, left to ring.
Signal renderJingle(const Params& p, Context& ctx);
// Looping background music: melody, bass, strummed chords and shaker over a chord chart.
Signal renderTune(const Params& p, Context& ctx);

// A sung syllable: pitch and vowel (formant) contours.
Signal renderVoice(const Params& p, Context& ctx);
// A crowd of children cheering "yeah", with claps.
Signal renderCheer(const Params& p, Context& ctx);

// Several recipes mixed, each at its own time offset and gain.
Signal renderLayers(const Params& p, Context& ctx);

}  // namespace sfxgen
