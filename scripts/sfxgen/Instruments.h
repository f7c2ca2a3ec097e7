#pragma once
// The few instruments of the game's music: soft, round and short, nothing that grates.

#include <string_view>

#include "Rng.h"
#include "Signal.h"

namespace sfxgen {

enum class Instrument { Marimba, Bell, Pluck, Bass, Pad, Shaker };

// Throws std::invalid_argument for an unknown name.
Instrument instrumentNamed(std::string_view name);

// One note; `heldSeconds` matters to instruments that sustain (bass, pad), the rest ring freely.
Signal playNote(Instrument instrument, float hz, float heldSeconds, float velocity, int rate, Rng& rng);

}  // namespace sfxgen
