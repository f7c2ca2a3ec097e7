// The kitchen's slime shows the colour the player chose: each slime sprite tinted, its own fade kept.

#include <gtest/gtest.h>

#include "../support/LogCapture.h"
#include "../support/TestWorld.h"
#include "lab/scene_1.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "shell/Session.h"

namespace {

// Ordinary colours Pink, Sky, Lime; the magnetic palette Grape, Mint.
constexpr const char* kKitchen = R"({"objects": [
    {"name": "Kitchen", "components": [
      {"type": "SlimeKitchen", "slimeColours": ["Slime/Pink", "Slime/Sky", "Slime/Lime"],
       "slimeParts": ["@bowlSlime", "@treat", "@noSprite", "@drops"]},
      {"type": "ColorMaterialList", "MagnaticSlimeColor": ["Slime/Grape", "Slime/Mint"]}]},
    {"name": "BowlSlime", "id": "bowlSlime", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0]}]},
    {"name": "Treat", "id": "treat", "components": [{"type": "SpriteRenderer"}]},
    {"name": "NoSprite", "id": "noSprite"},
    {"name": "Drops", "id": "drops", "components": [{"type": "ParticleSystem", "playOnAwake": false, "startColor": [1, 1, 1, 0.5]}]}]})";

// The result is dereferenced without a check, so the name must exist in the library. Taking the
// expected colour from there keeps the test valid when a palette colour is retuned.
platform::Color paletteColour(const char* name) {
  std::string error;
  return platform::MaterialLibrary::find(name, error)->color;
}

class KitchenColour : public testing_support::WorldTest {
 protected:
  // The chosen colour is held in statics that outlive the world, so the session is reset even when
  // a test fails.
  ~KitchenColour() override { Session::reset(); }
};

TEST_F(KitchenColour, TheSlimeTakesThePlayersColourAndAnOutOfRangeOneFallsBackToTheFirst) {
  struct Case { int colour; const char* palette; const char* expected; bool warns; };
  // Ordinary colours count from 1: 2 is Sky, 3 is Lime, and 0 and 4 are out of range. The magnetic
  // palette counts from 0: 1 is Mint, its second entry, and 7 is out of range.
  for (const Case& c : {Case{2, "", "Slime/Sky", false}, Case{3, "", "Slime/Lime", false},
                        Case{0, "", "Slime/Pink", true}, Case{4, "", "Slime/Pink", true},
                        Case{1, "Magnatic", "Slime/Mint", false}, Case{7, "Magnatic", "Slime/Grape", true}}) {
    Session::reset();
    // The choice has to be in place before the scene loads, since the slime is tinted without any
    // further call from the test.
    scene_1::clrVal = c.colour;
    scene_1::nameColor = c.palette;
    useScenes({{"Kitchen", kKitchen}});
    // A new capture for each case starts the warning count at zero.
    testing_support::LogCapture log;
    platform::SceneManager::loadScene("Kitchen");
    frames(2);
    const platform::Color want = paletteColour(c.expected);
    const auto* bowl = world->find("BowlSlime")->getComponent<platform::SpriteRenderer>();
    const auto* treat = world->find("Treat")->getComponent<platform::SpriteRenderer>();
    EXPECT_EQ(bowl->color, want.withAlpha(0)) << c.colour << c.palette << ": the bowl's slime stays faded in";
    EXPECT_EQ(treat->color, want.withAlpha(1)) << c.colour << c.palette;
    // The drops are particles, so their tint goes to startColor with its alpha of 0.5 kept. The
    // part without a sprite must add no warning of its own, as the count below is exact.
    EXPECT_EQ(world->find("Drops")->getComponent<platform::ParticleSystem>()->startColor, want.withAlpha(0.5f))
        << c.colour << c.palette;
    EXPECT_EQ(log.texts(platform::LogLevel::Warning).size(), c.warns ? 1u : 0u) << c.colour << c.palette;
  }
}

}  // namespace
