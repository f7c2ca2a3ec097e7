/*
 * Turns note and chord text into MIDI note numbers, and MIDI numbers into frequencies. One shared
 * parser reads the letter and accidental and reports how many characters it took; the remainder is
 * then read as an octave digit or as a chord quality. Text that fits neither throws
 * std::invalid_argument, and nothing is kept between calls.
 */
#include "Notes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace sfxgen {

namespace {

// Semitone of the letter and accidental at the start of `text`; `used` gets how many characters.
int pitchClass(std::string_view text, std::size_t& used) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') throw std::invalid_argument("bad note '" + std::string(text) + "'");
  int pc = kLetters[text[0] - 'A'];
  used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    pc += text[1] == '#' ? 1 : -1;
    used = 2;
  }
  // Not wrapped into 0..11, so the octave arithmetic still works at the edges: Cb gives -1, making
  // Cb4 59, the same as B3.
  return pc;
}

}  // namespace

int noteNumber(std::string_view name) {
  std::size_t used = 0;
  const int pc = pitchClass(name, used);
  const std::string_view octave = name.substr(used);
  if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') throw std::invalid_argument("bad octave in note '" + std::string(name) + "'");
  // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference in noteHz.
  return 12 * (octave[0] - '0' + 1) + pc;
}

float noteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

std::vector<int> noteGroup(std::string_view text) {
  std::vector<int> notes;
  if (text == "-") return notes;
  std::size_t start = 0;
  // The `<=` lets an empty last name through, so "C5+" reaches noteNumber with "" and throws.
  while (start <= text.size()) {
    const std::size_t plus = text.find('+', start);
    notes.push_back(noteNumber(text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start)));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return notes;
}

std::vector<int> chordNotes(std::string_view symbol, int octave) {
  std::size_t used = 0;
  const int root = 12 * (octave + 1) + pitchClass(symbol, used);
  const std::string_view quality = symbol.substr(used);
  if (quality.empty()) return {root, root + 4, root + 7};
  if (quality == "m") return {root, root + 3, root + 7};
  if (quality == "7") return {root, root + 4, root + 7, root + 10};
  if (quality == "m7") return {root, root + 3, root + 7, root + 10};
  if (quality == "maj7") return {root, root + 4, root + 7, root + 11};
  if (quality == "sus4") return {root, root + 5, root + 7};
  throw std::invalid_argument("unknown chord '" + std::string(symbol) + "'");
}

}  // namespace sfxgen
