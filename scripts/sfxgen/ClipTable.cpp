/*
 * Reads the clip table from JSON and turns one recipe at a time into a finished signal.
 * loadClipTable checks only the outer shape and keeps each recipe as raw JSON, so mistakes inside
 * a recipe surface when renderClip runs. renderClip renders through renderKind, closes the loop or
 * trims the one-shot, and sets the peak last, because the earlier steps change the level.
 */
#include "ClipTable.h"

#include <fstream>
#include <stdexcept>

#include "Kinds.h"
#include "Params.h"
#include "Rng.h"

namespace sfxgen {

namespace {

constexpr float kLoopOverlapSeconds = 0.3f;

void requireList(const Params& p) {
  const std::string list = p.text("list", "");
  if (list != "effects" && list != "music" && list != "scene") {
    p.fail("'list' must be \"effects\" or \"music\" (the sound manager's named lists) or \"scene\" (clips scenes hold)");
  }
  // Read and dropped, so that requireAllUsed does not reject the key.
  p.text("use", "");  // a note for people: where the game plays the clip
}

// One-shots lose any rumble below hearing, their silent tail, and get click-free edges.
void finishOneShot(Signal& s, int rate) {
  highPass(s, 25.0f, rate);
  trimQuietTail(s, -66.0f, framesFor(0.02f, rate));
  fadeEdges(s, framesFor(0.0005f, rate), framesFor(0.012f, rate));
}

}  // namespace

ClipTable loadClipTable(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
    throw std::runtime_error(path.string() + ": expected an object with \"rate\" and \"clips\" (clip name -> recipe)");
  }
  ClipTable table;
  table.rate = doc.value("rate", 22050);
  for (const auto& [name, recipe] : doc["clips"].items()) table.clips.push_back({name, recipe});
  return table;
}

Signal renderClip(const ClipRecipe& clip, int rate) {
  const Params p(clip.recipe, "clip \"" + clip.name + "\"");
  requireList(p);
  const bool loop = p.flag("loop", false);
  const float peakDb = p.number("peakDb", -3.0f);
  const auto seed = p.has("seed") ? static_cast<std::uint64_t>(p.integer("seed", 0)) : seedFromName(clip.name);
  // Null for an unknown kind is let through here; renderKind then fails with the list of known
  // names.
  const Kind* kind = findKind(p.text("kind", ""));
  if (kind && loop && kind->loop == LoopStyle::None) p.fail("kind '" + std::string(kind->name) + "' cannot loop");

  const bool crossfade = loop && kind && kind->loop == LoopStyle::Crossfade;
  // Only crossfaded kinds get extra length: a 2 s loop renders 2.3 s, and the last 0.3 s is
  // blended into the start below.
  Context ctx{rate, Rng(seed), loop, crossfade ? kLoopOverlapSeconds : 0.0f};
  Signal s = renderKind(p, ctx);
  // Has to follow the render, because the kinds read their own keys there.
  p.requireAllUsed();
  if (s.empty()) p.fail("renders no sound");

  if (crossfade) crossfadeIntoLoop(s, s.size() - framesFor(kLoopOverlapSeconds, rate));
  if (loop) {
    removeMean(s);  // a filter would leave a seam; a loop only needs its offset gone
  } else {
    finishOneShot(s, rate);
  }
  normalisePeak(s, peakDb);
  return s;
}

}  // namespace sfxgen
