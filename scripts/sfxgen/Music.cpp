/*
 * Renders jingles and looping tunes from the note lists in a recipe. Both read steps with
 * readSteps and take each note's sound from playNote, but renderJingle adds notes to a straight
 * buffer with room to ring, while renderTune places them on a circular track. renderTune checks
 * that melody and chords last equally long before it adds melody, accompaniment and shaker. The
 * parts share ctx.rng, so reordering them or adding a note can change the noise in later notes.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Instruments.h"
#include "Notes.h"
#include "Recipes.h"

namespace sfxgen {

namespace {

struct Step {
  std::vector<int> notes;  // empty: a rest
  float beats = 1.0f;
  float velocity = 1.0f;
};

// A melody is a list of [notes, beats] or [notes, beats, velocity], e.g. ["E5", 0.5] or ["C5+E5", 2].
std::vector<Step> readSteps(const Params& p, const std::string& key) {
  std::vector<Step> steps;
  for (const auto& item : p.raw(key)) {
    if (!item.is_array() || item.size() < 2 || item.size() > 3 || !item[0].is_string() || !item[1].is_number()) {
      p.fail("each entry of '" + key + "' is [notes, beats] or [notes, beats, velocity], not " + item.dump());
    }
    Step step;
    // noteGroup does not know the recipe, so its error is passed on through p.fail, which does.
    try {
      step.notes = noteGroup(item[0].get<std::string>());
    } catch (const std::invalid_argument& e) {
      p.fail(e.what());
    }
    step.beats = item[1].get<float>();
    if (item.size() == 3) step.velocity = item[2].get<float>();
    steps.push_back(std::move(step));
  }
  return steps;
}

Instrument readInstrument(const Params& p, const std::string& key, const std::string& fallback) {
  try {
    return instrumentNamed(p.text(key, fallback));
  } catch (const std::invalid_argument& e) {
    p.fail(e.what());
  }
}

// Rests count too: their beats pass in silence.
float totalBeats(const std::vector<Step>& steps) {
  float beats = 0.0f;
  for (const Step& s : steps) beats += s.beats;
  return beats;
}

// Places one note in a looping track: its ring-out wraps round to the start.
void placeNote(Signal& track, Instrument instrument, int midi, float atSeconds, float heldSeconds, float velocity, Context& ctx) {
  addCircular(track, playNote(instrument, noteHz(static_cast<float>(midi)), heldSeconds, velocity, ctx.rate, ctx.rng),
              framesFor(atSeconds, ctx.rate));
}

struct TuneLayout {
  float beatSeconds;
  int beatsPerBar;
  std::vector<std::string> chords;  // one per bar
};

// Notes of one step start together, as `beat` moves on only after all of them; a rest places
// nothing but still moves it.
void addMelody(Signal& track, const std::vector<Step>& melody, Instrument lead, float echo, float echoBeats, const TuneLayout& layout,
               Context& ctx) {
  float beat = 0.0f;
  for (const Step& step : melody) {
    for (int midi : step.notes) {
      const float at = beat * layout.beatSeconds;
      const float held = step.beats * layout.beatSeconds;
      placeNote(track, lead, midi, at, held, step.velocity, ctx);
      // At tempo 120 the default echo comes 0.375 s later at a quarter of the velocity. Near the
      // end of the melody it can start past the loop's end, so it counts on addCircular to wrap
      // the start as well.
      if (echo > 0.0f) placeNote(track, lead, midi, at + echoBeats * layout.beatSeconds, held, step.velocity * echo, ctx);
    }
    beat += step.beats;
  }
}

// Bass on the first and middle beat (root, then fifth), a strum on the others, a pad under each bar.
void addAccompaniment(Signal& track, const TuneLayout& layout, const Params& p, Context& ctx) {
  const float bassGain = p.number("bassGain", 0.55f);
  const float strumGain = p.number("strumGain", 0.22f);
  const float padGain = p.number("padGain", 0.06f);
  const int bassOctave = p.integer("bassOctave", 2);
  const int chordOctave = p.integer("chordOctave", 4);
  const float barSeconds = layout.beatSeconds * static_cast<float>(layout.beatsPerBar);
  for (std::size_t bar = 0; bar < layout.chords.size(); ++bar) {
    std::vector<int> bass, chord;
    try {
      bass = chordNotes(layout.chords[bar], bassOctave);
      chord = chordNotes(layout.chords[bar], chordOctave);
    } catch (const std::invalid_argument& e) {
      p.fail(e.what());
    }
    const float barStart = static_cast<float>(bar) * barSeconds;
    for (int beat = 0; beat < layout.beatsPerBar; ++beat) {
      const float at = barStart + static_cast<float>(beat) * layout.beatSeconds;
      // Four beats give bass on 0 and 2 and strums on 1 and 3. An odd bar has no middle beat, so
      // three beats give bass on 0 and strums on 1 and 2.
      if (beat == 0 || 2 * beat == layout.beatsPerBar) {
        // Index 2 needs chordNotes to return at least three notes.
        placeNote(track, Instrument::Bass, beat == 0 ? bass[0] : bass[2], at, 0.8f * layout.beatSeconds, bassGain, ctx);
        continue;
      }
      for (std::size_t k = 0; k < chord.size(); ++k) {
        // Each string enters 12 ms after the one before, so a three-note chord spreads over 24 ms.
        placeNote(track, Instrument::Pluck, chord[k], at + 0.012f * static_cast<float>(k), layout.beatSeconds, strumGain, ctx);
      }
    }
    // The pad is held for the full bar and then released over 0.4 s, so it overlaps the next bar,
    // and the last bar's release runs into the first.
    for (int midi : chord) placeNote(track, Instrument::Pad, midi, barStart, barSeconds, padGain, ctx);
  }
}

void addShaker(Signal& track, const TuneLayout& layout, float gain, Context& ctx) {
  // Two hits a beat: four bars of four beats make 32.
  const int eighths = 2 * layout.beatsPerBar * static_cast<int>(layout.chords.size());
  for (int e = 0; e < eighths; ++e) {
    const float accent = e % 2 == 1 ? 1.0f : 0.55f;  // lighter on the beat, brighter off it
    placeNote(track, Instrument::Shaker, 0, 0.5f * static_cast<float>(e) * layout.beatSeconds, 0.0f, gain * accent, ctx);
  }
}

}  // namespace

Signal renderJingle(const Params& p, Context& ctx) {
  const float beatSeconds = 60.0f / p.number("tempo", 120.0f);
  const Instrument instrument = readInstrument(p, "instrument", "bell");
  const float ring = p.number("ring", 1.2f);
  const float echo = p.number("echo", 0.0f);
  const float echoBeats = p.number("echoBeats", 0.75f);
  const std::vector<Step> steps = readSteps(p, "notes");

  // Four one-beat notes at tempo 120 with a ring of 1.2 take 2 + 1.2 = 3.2 s.
  Signal out(framesFor(totalBeats(steps) * beatSeconds + ring, ctx.rate), 0.0f);
  float beat = 0.0f;
  for (const Step& step : steps) {
    for (int midi : step.notes) {
      Signal note = playNote(instrument, noteHz(static_cast<float>(midi)), step.beats * beatSeconds, step.velocity, ctx.rate, ctx.rng);
      // addAt lengthens the buffer when a note rings past its end, which is why the length is set
      // again after the loop.
      addAt(out, note, framesFor(beat * beatSeconds, ctx.rate));
      if (echo > 0.0f) addAt(out, note, framesFor((beat + echoBeats) * beatSeconds, ctx.rate), echo);
    }
    beat += step.beats;
  }
  // Notes ring on past the last one; the ring's second half is a slow fade, like a damped bar.
  out.resize(framesFor(totalBeats(steps) * beatSeconds + ring, ctx.rate));
  // With a ring of 1.2 s the fade covers the last 0.72 s.
  fadeEdges(out, 0, framesFor(0.6f * ring, ctx.rate));
  return out;
}

// Renders the same exact loop whatever ctx.loop says, so no overlap is needed; Kinds.cpp lists it
// as Periodic for that reason.
Signal renderTune(const Params& p, Context& ctx) {
  TuneLayout layout;
  layout.beatSeconds = 60.0f / p.number("tempo", 120.0f);
  layout.beatsPerBar = p.integer("beatsPerBar", 4);
  for (const auto& chord : p.raw("chords")) layout.chords.push_back(chord.get<std::string>());
  const std::vector<Step> melody = readSteps(p, "melody");
  const float bars = static_cast<float>(layout.chords.size());
  const float beats = bars * static_cast<float>(layout.beatsPerBar);
  // The tolerance absorbs rounding in summed fractions of a beat. Eight bars of four need 32
  // beats, so a melody of 31.5 is refused: it would leave a gap before each repeat, and a longer
  // one would run over its own start.
  if (std::fabs(totalBeats(melody) - beats) > 1e-3f) {
    p.fail("the melody lasts " + std::to_string(totalBeats(melody)) + " beats but the chords fill " + std::to_string(beats));
  }

  // Every part is placed on a circular track of exactly the loop's length: seamless by construction.
  Signal track(framesFor(beats * layout.beatSeconds, ctx.rate), 0.0f);
  addMelody(track, melody, readInstrument(p, "lead", "marimba"), p.number("echo", 0.25f), p.number("echoBeats", 0.75f), layout, ctx);
  addAccompaniment(track, layout, p, ctx);
  addShaker(track, layout, p.number("shakerGain", 0.1f), ctx);
  return track;
}

}  // namespace sfxgen
