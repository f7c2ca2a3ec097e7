// The shared slime palette: every colour is a translucent slime material named "Slime/<colour>",
// the palette keeps its order, and a name outside it is a clear error.

#include <gtest/gtest.h>

#include <set>

#include "shell/SlimePalette.h"

using namespace platform;

namespace {

TEST(SlimePalette, EveryColourIsATranslucentSlimeMaterialInPaletteOrder) {
  const auto& colours = SlimePalette::colours();
  ASSERT_GE(colours.size(), 12u);
  std::set<std::string> names;
  for (size_t i = 0; i < colours.size(); ++i) {
    std::string error;
    MaterialRef m = MaterialLibrary::find("Slime/" + colours[i].first, error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(SlimePalette::material(i), m) << colours[i].first;
    EXPECT_EQ(m->shading, Shading::Slime);
    EXPECT_TRUE(m->transparent);
    EXPECT_FLOAT_EQ(m->color.g, colours[i].second.g);
    names.insert(colours[i].first);
  }
  EXPECT_EQ(names.size(), colours.size()) << "colour names are unique";
  EXPECT_EQ(colours.front().first, "Pink");
  EXPECT_EQ(SlimePalette::material(colours.size()), SlimePalette::material(0)) << "counts round";
}

TEST(SlimePalette, AColourOutsideThePaletteIsAnError) {
  std::string error;
  EXPECT_FALSE(MaterialLibrary::find("Slime/Plaid", error));
  EXPECT_EQ(error, "no slime colour named \"Plaid\"");
}

}  // namespace
