/*
 * Registers a material family under the "Slime/" prefix and hands out its members by index. One
 * colour table serves both sides: material() builds a name from it, and makeSlime looks a name up
 * in it to fill in the material.
 */
#include "shell/SlimePalette.h"

using platform::Color;
using platform::Material;
using platform::MaterialLibrary;
using platform::MaterialRef;

namespace {

constexpr const char* kSlimePrefix = "Slime/";

// The name is matched against the bare palette names, without the prefix. On no match m stays
// untouched and error says why.
bool makeSlime(const std::string& colour, Material& m, std::string& error) {
  for (const auto& [name, value] : SlimePalette::colours())
    if (name == colour) {
      m.color = value;
      m.shading = platform::Shading::Slime;
      m.transparent = true;
      return true;
    }
  error = "no slime colour named \"" + colour + "\"";
  return false;
}

[[maybe_unused]] const bool kSlimeFamilyRegistered = MaterialLibrary::addFamily(kSlimePrefix, &makeSlime);

}  // namespace

const std::vector<std::pair<std::string, Color>>& SlimePalette::colours() {
  // Built on the first call, so it is ready even when that call comes during static
  // initialisation.
  static const std::vector<std::pair<std::string, Color>> palette = {
      {"Pink", {1.00f, 0.45f, 0.70f}},   {"Sky", {0.35f, 0.72f, 1.00f}},    {"Lime", {0.55f, 0.92f, 0.30f}},
      {"Lemon", {1.00f, 0.90f, 0.30f}},  {"Tangerine", {1.00f, 0.60f, 0.25f}}, {"Grape", {0.62f, 0.42f, 0.95f}},
      {"Mint", {0.40f, 0.95f, 0.78f}},   {"Cherry", {0.95f, 0.25f, 0.35f}}, {"Ocean", {0.20f, 0.45f, 0.90f}},
      {"Bubblegum", {0.98f, 0.62f, 0.88f}}, {"Peach", {1.00f, 0.75f, 0.60f}}, {"Pearl", {0.94f, 0.94f, 0.98f}},
  };
  return palette;
}

MaterialRef SlimePalette::material(size_t index) {
  const auto& p = colours();
  std::string error;
  // The index wraps: with 12 entries, 14 becomes 14 % 12 = 2, which is "Slime/Lime".
  return MaterialLibrary::find(kSlimePrefix + p[index % p.size()].first, error);
}
