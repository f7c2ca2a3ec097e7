#pragma once
// Note names ("C5", "F#4", "Bb3"; C4 is middle C) and chord symbols ("C", "Am", "G7") as MIDI numbers.

#include <string_view>
#include <vector>

namespace sfxgen {

// Throws std::invalid_argument for a name it cannot read.
int noteNumber(std::string_view name);
float noteHz(float midi);
// Notes joined by '+' sound together ("C5+E5+G5"); "-" is a rest (no notes).
std::vector<int> noteGroup(std::string_view text);
// Root, third, fifth (and seventh) with the root in `octave`.
std::vector<int> chordNotes(std::string_view symbol, int octave);

}  // namespace sfxgen
