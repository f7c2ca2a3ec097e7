// Nothing the player must tap sits under the ad banner: every button of every scene of the build,
// shown or still hidden, lies in the area the banner leaves free, at the top or the bottom, on
// 16:9 and 4:3 screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../support/TestWorld.h"
#include "platform/ads/AdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTree.h"

using namespace platform;

namespace {

// Reads the scene names from build.json. The parse throws on a missing file and at() throws on a
// missing "scenes" key, so a broken list fails the test instead of passing as an empty one.
std::vector<std::string> buildList() {
  std::ifstream in(std::filesystem::path(SLIME_SOURCE_DIR) / "assets/scenes/build.json");
  return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

// Walks up the parents and puts each name in front, so a "Play" under "Menu" under "Canvas" reads
// "Canvas/Menu/Play".
std::string pathOf(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// The upright box around a laid-out rect. Corners are measured from the pivot: a 100x40 rect with
// pivot (0.5, 0) runs from (-50, 0) to (50, 40). All four go through screenPoint, because once a
// rect is turned any corner can be the outermost.
ScreenRect screenBox(const ui::LaidOutRect& r) {
  const Vec2 lo{-r.size.x * r.pivot.x, -r.size.y * r.pivot.y};
  const Vec2 hi{r.size.x * (1 - r.pivot.x), r.size.y * (1 - r.pivot.y)};
  // Starts inside out, so the first corner sets both min and max.
  ScreenRect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
    const Vec2 p = r.screenPoint(corner);
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

std::string describe(const ScreenRect& r) {
  std::ostringstream s;
  s << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
  return s.str();
}

// A canvas nested in another does not count, so it is never laid out as if it filled the free area
// by itself.
bool isRootCanvas(const GameObject& o) {
  if (!o.getComponent<ui::Canvas>()) return false;
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<ui::Canvas>()) return false;
  return true;
}

class BannerLayout : public testing_support::WorldTest {
 protected:
  BannerLayout() {
    Assets::setRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    SceneManager::setBuildList(buildList());
    AdProvider::initialize();
  }

  // Every button of the scene now loaded that overlaps the banner, as a line for the lead.
  std::vector<std::string> buttonsUnderTheBanner(const std::string& scene) {
    std::vector<std::string> found;
    // The optional is dereferenced unchecked, so showBanner must have been called first. Banner
    // and free area both follow the current Input::screenSize().
    const ScreenRect banner = *AdProvider::bannerRect(Input::screenSize());
    const ScreenRect area = AdProvider::freeArea(Input::screenSize());
    for (auto& object : world->objects()) {
      if (!isRootCanvas(*object)) continue;
      auto check = [&](GameObject& o, const ui::LaidOutRect& rect) {
        if (!o.getComponent<ui::Button>()) return;
        const ScreenRect box = screenBox(rect);
        if (box.overlaps(banner))
          found.push_back("\"" + scene + "\": " + pathOf(o) + " at " + describe(box) + " overlaps the banner at " +
                          describe(banner));
      };
      // The canvas is fitted to the free area, but buttons are tested against the banner itself,
      // which catches one whose offsets carry it past its canvas's edge.
      ui::UiTree::visitAll(*object, ui::UiTree::canvasRect(*object->getComponent<ui::Canvas>(), area), check);
    }
    return found;
  }
};

TEST_F(BannerLayout, NoButtonOfAnySceneOfTheBuildLiesUnderTheBanner) {
  const std::vector<std::string> scenes = buildList();
  // Guards against a list so short that the loop below would pass with little checked.
  ASSERT_GT(scenes.size(), 3u);
  int buttonsSeen = 0;
  for (const std::string& scene : scenes) {
    SceneManager::loadScene(scene);
    frames(2);
    // Counted once per scene, before the screen and banner loops, so a button is not counted again
    // for each of the four layouts.
    for (auto& object : world->objects()) buttonsSeen += object->getComponent<ui::Button>() != nullptr;
    // No frame is run between layouts: buttonsUnderTheBanner works out the rects afresh from the
    // screen size and banner set here.
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}}) {
      Input::setScreenSize(screen);
      for (bool top : {true, false}) {
        AdProvider::showBanner(top);
        for (const std::string& line : buttonsUnderTheBanner(scene))
          ADD_FAILURE() << line << " on a " << screen.x << "x" << screen.y << " screen, banner at the "
                        << (top ? "top" : "bottom");
      }
    }
  }
  EXPECT_GT(buttonsSeen, 0) << "the scenes were loaded and their buttons looked at";
}

}  // namespace
