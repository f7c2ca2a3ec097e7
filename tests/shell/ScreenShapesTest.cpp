// Every scene of the build on every screen shape from a 4:3 tablet to a 21:9 phone: each thing a
// finger can tap lies wholly on screen, no two of them overlap, and on landscape screens each of them
// is at least finger-sized for the screen's height. One run per scene goes through
// the shapes by resizing while it plays, so the layout must follow a resize at once. Pictures of
// each scene at 4:3 and 21:9 are left in the build folder's screenshots/shapes/ to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/RunGame.h"
#include "../lab/LabScripts.h"
#include "../support/TestWorld.h"
#include "platform/gpu/Image.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

struct Shape {
  const char* name;
  int width, height;
  bool portrait = false;
};

// Landscape from a tablet to a tall phone, and a portrait window, which must stay usable too.
constexpr Shape kShapes[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"21:9", 1680, 720},
                             {"9:16 portrait", 720, 1280, true}};
constexpr float kTolerancePx = 0.5f;
// The smallest thing a child's finger hits reliably, at 720 pixels of screen height.
constexpr float kMinTouchPxAt720 = 80;

std::vector<std::string> scenesOfTheBuild() {
  std::ifstream in(fs::path(SLIME_SOURCE_DIR) / "assets/scenes/build.json");
  std::vector<std::string> names;
  const json build = json::parse(in);
  for (const auto& s : build.at("scenes")) names.push_back(s.get<std::string>());
  return names;
}

std::string testNameOf(const std::string& scene) {
  std::string out;
  for (char c : scene) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

std::string boxText(const json& box) {
  std::ostringstream out;
  out << "[" << box[0].get<float>() << "," << box[1].get<float>() << " .. " << box[2].get<float>() << ","
      << box[3].get<float>() << "]";
  return out.str();
}

struct Element {
  std::string path;
  json box;
  float x0() const { return box[0]; }
  float y0() const { return box[1]; }
  float x1() const { return box[2]; }
  float y1() const { return box[3]; }
};

std::vector<Element> elementsOf(const json& listing) {
  std::vector<Element> elements;
  for (const auto& e : listing["elements"]) elements.push_back({e["path"], e["box"]});
  return elements;
}

bool whollyOff(const Element& e, const json& listing) {
  const float w = listing["screen"][0], h = listing["screen"][1];
  return e.x1() <= 0 || e.y1() <= 0 || e.x0() >= w || e.y0() >= h;
}

// Elements off the screen on every shape wait there to slide in later (as a Next button does).
std::set<std::string> parkedIn(const std::vector<json>& listings) {
  std::map<std::string, size_t> offCount;
  for (const json& listing : listings)
    for (const Element& e : elementsOf(listing))
      if (whollyOff(e, listing)) ++offCount[e.path];
  std::set<std::string> parked;
  for (const auto& [path, count] : offCount)
    if (count == listings.size()) parked.insert(path);
  return parked;
}

// The faults of one listing: elements not wholly on the screen and pairs on top of each other.
std::vector<std::string> faultsIn(const json& listing, const std::set<std::string>& parked) {
  const float w = listing["screen"][0], h = listing["screen"][1];
  std::vector<Element> elements;
  for (const Element& e : elementsOf(listing))
    if (!parked.count(e.path)) elements.push_back(e);
  std::vector<std::string> faults;
  for (const Element& e : elements)
    if (e.x0() < -kTolerancePx || e.y0() < -kTolerancePx || e.x1() > w + kTolerancePx || e.y1() > h + kTolerancePx)
      faults.push_back("\"" + e.path + "\" " + boxText(e.box) + " is not wholly on the screen");
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const Element &a = elements[i], &b = elements[j];
      const bool apart = std::min(a.x1(), b.x1()) - std::max(a.x0(), b.x0()) <= kTolerancePx ||
                         std::min(a.y1(), b.y1()) - std::max(a.y0(), b.y0()) <= kTolerancePx;
      if (!apart) faults.push_back("\"" + a.path + "\" " + boxText(a.box) + " overlaps \"" + b.path + "\" " + boxText(b.box));
    }
  return faults;
}

// What is smaller than a finger on a landscape screen of this height.
std::vector<std::string> tooSmallIn(const json& listing, const std::set<std::string>& parked) {
  const float minimum = kMinTouchPxAt720 * listing["screen"][1].get<float>() / 720;
  std::vector<std::string> faults;
  for (const Element& e : elementsOf(listing))
    if (!parked.count(e.path) && std::min(e.x1() - e.x0(), e.y1() - e.y0()) < minimum - kTolerancePx)
      faults.push_back("\"" + e.path + "\" " + boxText(e.box) + " is smaller than " + std::to_string(minimum) + " px");
  return faults;
}

std::string listEveryShape() {
  std::string script;
  for (const Shape& s : kShapes)
    script += "screen " + std::to_string(s.width) + " " + std::to_string(s.height) + "\nframes 1\ntappables\n";
  return script;
}

// Scenes still to be laid out for every shape. Their faults are listed when the test runs; a scene
// comes off this list as soon as it fits.
const std::set<std::string> kNotYetFitted = {};

class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, EveryTappableElementIsWhollyOnScreenAndAloneOnEveryShape) {
  const std::string& scene = GetParam();
  TempDir dir;
  auto run = runGame({"--scene", scene, "--store", (dir.path() / "s.sqlite").string(), "--ads", "never"},
                     "frames 3\n" + listEveryShape());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto listings = run.events("tappables");
  ASSERT_EQ(listings.size(), std::size(kShapes)) << run.stderrText;
  EXPECT_EQ(run.events("scene").size(), 1u) << "resizing must not load the scene again";
  const std::set<std::string> parked = parkedIn(listings);
  std::vector<std::string> faults;
  for (size_t i = 0; i < listings.size(); ++i) {
    std::vector<std::string> found = faultsIn(listings[i], parked);
    if (!kShapes[i].portrait)
      for (std::string& small : tooSmallIn(listings[i], parked)) found.push_back(std::move(small));
    for (const std::string& fault : found) faults.push_back(scene + " at " + kShapes[i].name + ": " + fault);
  }
  if (kNotYetFitted.count(scene)) {
    EXPECT_FALSE(faults.empty()) << scene << " fits every shape now: take it off the list of scenes not yet fitted";
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    GTEST_SKIP() << "not yet fitted to every shape:" << all;
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// Past a start-of-scene interstitial (three seconds), so the picture shows the scene itself.
constexpr const char* kPictureAt = "3.5";

TEST_P(EveryScene, PicturesAtFourThreeAndTwentyOneNine) {
  const std::string& scene = GetParam();
  const fs::path folder = fs::path(SLIME_BINARY_DIR) / "screenshots" / "shapes";
  fs::create_directories(folder);
  for (const Shape& s : {kShapes[0], kShapes[3]}) {
    std::string shape = s.name;
    std::replace(shape.begin(), shape.end(), ':', 'x');
    const fs::path png = folder / (scene + " " + shape + ".png");
    fs::remove(png);
    TempDir dir;
    auto run = runGame({"--scene", scene, "--store", (dir.path() / "s.sqlite").string(), "--ads", "never", "--screen",
                        std::to_string(s.width), std::to_string(s.height), "--screenshot", png.string(), "--at", kPictureAt},
                       "");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    platform::RenderStatus status;
    const platform::Image picture = platform::Image::loadPng(png.string(), status);
    ASSERT_TRUE(status.ok) << png << ": " << status.message;
    EXPECT_EQ(picture.width(), s.width);
    EXPECT_EQ(picture.height(), s.height);
  }
}

// Deeper than a scene's first frame: the lab's activity panel, reached by making a slime.
TEST(ScreenShapes, TheLabsActivityPanelHasEveryTileWholeAndApartOnEveryShape) {
  TempDir dir;
  auto run = runGame({"--scene", "seletion", "--store", (dir.path() / "s.sqlite").string()},
                     lab_scripts::toActivities(lab_scripts::kAddOns[0]) + listEveryShape());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto listings = run.events("tappables");
  ASSERT_EQ(listings.size(), std::size(kShapes));
  size_t tiles = 0;
  std::string seen;
  for (const Element& e : elementsOf(listings[0])) {
    tiles += e.path.rfind("Canvas/panel2/", 0) == 0;
    seen += " \"" + e.path + "\"";
  }
  EXPECT_EQ(tiles, 6u) << "the panel is open with its six activities; on screen:" << seen;
  for (size_t i = 0; i < listings.size(); ++i) {
    for (const std::string& fault : faultsIn(listings[i], {})) ADD_FAILURE() << "the lab's panel at " << kShapes[i].name << ": " << fault;
    if (!kShapes[i].portrait)
      for (const std::string& fault : tooSmallIn(listings[i], {})) ADD_FAILURE() << "the lab's panel at " << kShapes[i].name << ": " << fault;
  }
}

// At a recipe's end: Restart, Home, Rate and Back (and Next where the recipe leads on) have come in.
TEST(ScreenShapes, TheRecipesEndButtonsAreWholeApartAndFingerSizedOnEveryShape) {
  auto repeat = [](const std::string& step, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += step;
    return s;
  };
  const std::string hold = "pressw -5.9 -1.5\nwait 3.1\nrelease\nwait 1.2\n";
  struct Case {
    const char* scene;
    std::string toTheEnd;
  };
  const Case cases[] = {
      {"SlimScene3", "wait 0.5\ntap Bowl\nwait 3.4\n" + repeat("tap Hand1\nwait 0.25\n", 17) + "wait 4.5\n"},
      {"SlimScene6", "wait 0.3\n" + repeat("tap Box1\nwait 1.3\ntap Box2\nwait 1.3\n", 15) + "tap Box1\nwait 5\n"},
      {"SlimScene7", "wait 1.2\n" + hold + hold + "wait 4\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    TempDir dir;
    auto run = runGame({"--scene", c.scene, "--store", (dir.path() / "s.sqlite").string(), "--ads", "never"},
                       c.toTheEnd + listEveryShape());
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto listings = run.events("tappables");
    ASSERT_EQ(listings.size(), std::size(kShapes));
    std::set<std::string> seen;
    for (const Element& e : elementsOf(listings[1])) seen.insert(e.path);
    for (const char* end : {"EndBtns/RestBtn", "EndBtns/Home", "EndBtns/Rate", "EndBtns/Back"})
      EXPECT_TRUE(seen.count(end)) << end << " has come in";
    const std::set<std::string> parked = parkedIn(listings);
    for (size_t i = 0; i < listings.size(); ++i) {
      for (const std::string& fault : faultsIn(listings[i], parked)) ADD_FAILURE() << "at " << kShapes[i].name << ": " << fault;
      if (!kShapes[i].portrait)
        for (const std::string& fault : tooSmallIn(listings[i], parked)) ADD_FAILURE() << "at " << kShapes[i].name << ": " << fault;
    }
  }
}

// The camera's clear colour a scene names for its MainCamera, as 0-255 channels.
std::array<int, 3> clearColourOf(const std::string& scene) {
  std::ifstream in(fs::path(SLIME_SOURCE_DIR) / "assets/scenes" / (scene + ".json"));
  const json data = json::parse(in);
  for (const json& o : data.at("objects"))
    if (o.value("template", "") == "MainCamera") {
      const json& background = o.at("params").at("background");
      if (background.is_array())  // channels from 0 to 1
        return {static_cast<int>(std::lround(background.at(0).get<double>() * 255)),
                static_cast<int>(std::lround(background.at(1).get<double>() * 255)),
                static_cast<int>(std::lround(background.at(2).get<double>() * 255))};
      const std::string hex = background.get<std::string>();
      return {std::stoi(hex.substr(1, 2), nullptr, 16), std::stoi(hex.substr(3, 2), nullptr, 16),
              std::stoi(hex.substr(5, 2), nullptr, 16)};
    }
  ADD_FAILURE() << scene << " has no MainCamera with a background";
  return {-100, -100, -100};
}

// Where the picture's edges show the camera's clear colour instead of the scene's backdrop: a
// block at the edge all of that one colour (a backdrop's soft gradient may pass through it, but
// not across a whole block of its tiles, stripes and planks).
std::vector<std::string> bareEdgesIn(const platform::Image& picture, const std::array<int, 3>& clear) {
  const int w = picture.width(), h = picture.height();
  constexpr int kBlock = 16;
  auto clearAt = [&](int x, int y) {
    const platform::Rgba8 p = picture.pixel(x, y);
    return std::abs(p.r - clear[0]) <= 2 && std::abs(p.g - clear[1]) <= 2 && std::abs(p.b - clear[2]) <= 2;
  };
  auto bare = [&](int x0, int y0) {
    for (int y = std::min(y0, h - kBlock); y < std::min(y0, h - kBlock) + kBlock; ++y)
      for (int x = std::min(x0, w - kBlock); x < std::min(x0, w - kBlock) + kBlock; ++x)
        if (!clearAt(x, y)) return false;
    return true;
  };
  std::vector<std::string> found;
  auto check = [&](const char* edge, int x, int y) {
    if (bare(x, y)) found.push_back(std::string(edge) + " at " + std::to_string(x) + "," + std::to_string(y));
  };
  for (int x = 0; x < w; x += kBlock) {
    check("top", x, 0);
    check("bottom", x, h - kBlock);
  }
  for (int y = 0; y < h; y += kBlock) {
    check("left", 0, y);
    check("right", w - kBlock, y);
  }
  return found;
}

// Scenes whose painted room must fill the view to every edge, on the shapes the room is drawn for:
// the kitchen, the play room (the slime play scenes and the consent screen stand in it), the menus'
// rooms (the title's, the selections') and the hot-ball garden on every shape; the recipe stretch
// borrows the recipes' room, drawn for landscape screens. The soap scene is seen from each of its
// camera poses in turn: from above the bowl, from the side for the borax and over the cutting board.
TEST(ScreenShapes, ThePaintedRoomReachesPastEveryEdge) {
  struct Case {
    const char* scene;
    bool portraitToo;
    const char* script = "";
    const char* pose = "";
  };
  for (const Case c : {Case{"Slime kitchen", true}, Case{"SMScene10Stratch", false}, Case{"slime stretch", true},
                       Case{"magnet and slime", true}, Case{"rope", true}, Case{"SMScene11stick", true},
                       Case{"slime stainer", true}, Case{"SlimeSimulate", true}, Case{"SlimeSimulator", true},
                       Case{"Policy", true}, Case{"Splash", true}, Case{"MainMenuSlim", true},
                       Case{"seletion", true}, Case{"SlimeSelection", true}, Case{"HOT BALL", true},
                       Case{"HOT BALL 1", true}, Case{"Slime making", true},
                       Case{"Slime making", true, "frames 2\ncall SoapScene ChangeCamera\n", " from the side"},
                       Case{"Slime making", true, "frames 2\ncall SoapScene ChangeForSoap\n", " over the board"}}) {
    const std::array<int, 3> clear = clearColourOf(c.scene);
    for (const Shape& s : kShapes) {
      if (s.portrait && !c.portraitToo) continue;
      SCOPED_TRACE(std::string(c.scene) + c.pose + " at " + s.name);
      TempDir dir;
      const fs::path png = dir.path() / "shot.png";
      auto run = runGame({"--scene", c.scene, "--store", (dir.path() / "s.sqlite").string(), "--ads", "never",
                          "--screen", std::to_string(s.width), std::to_string(s.height), "--screenshot", png.string(),
                          "--at", kPictureAt},
                         c.script);
      ASSERT_EQ(run.status, 0) << run.stderrText;
      platform::RenderStatus status;
      const platform::Image picture = platform::Image::loadPng(png.string(), status);
      ASSERT_TRUE(status.ok) << status.message;
      const std::vector<std::string> bare = bareEdgesIn(picture, clear);
      EXPECT_TRUE(bare.empty()) << bare.size() << " bare edge points, first " << bare.front();
    }
  }
}

// The title rooms' slime band is lilac: bluer than every pink, white and yellow of the wall, and
// than the title's letters blended into any of them.
bool isBandSlime(platform::Rgba8 p) { return p.b >= p.r + 16 && p.b >= p.g + 16; }
// Its outline, where the band ends: darker than the band itself ever is.
bool isBandEdge(platform::Rgba8 p) { return isBandSlime(p) && p.r < 170; }
bool isTitleInk(platform::Rgba8 p) { return p.r >= 245 && std::abs(p.g - 95) <= 12 && std::abs(p.b - 168) <= 12; }

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty while x1 < x0
  bool empty() const { return x1 < x0; }
  std::string text() const {
    return std::to_string(x0) + "," + std::to_string(y0) + " to " + std::to_string(x1) + "," + std::to_string(y1);
  }
};

// The box of the title's letters: the pixels of its own colour in the top part of the screen, above
// the slime on the table (pink too, but of other shades).
PixelBox titleLettersIn(const platform::Image& picture) {
  PixelBox box{picture.width(), picture.height(), -1, -1};
  for (int y = 0; y < picture.height() * 3 / 10; ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (isTitleInk(picture.pixel(x, y)))
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
  return box;
}

// The first pixel inside the box that `bad` picks, as "x,y r g b", or nothing.
template <typename Predicate>
std::string firstPixelIn(const platform::Image& picture, const PixelBox& box, Predicate bad) {
  for (int y = std::max(0, box.y0); y <= std::min(picture.height() - 1, box.y1); ++y)
    for (int x = std::max(0, box.x0); x <= std::min(picture.width() - 1, box.x1); ++x)
      if (const platform::Rgba8 p = picture.pixel(x, y); bad(p))
        return std::to_string(x) + "," + std::to_string(y) + " (" + std::to_string(p.r) + " " + std::to_string(p.g) + " " +
               std::to_string(p.b) + ")";
  return {};
}

double shareOfBandIn(const platform::Image& picture, const PixelBox& box) {
  int band = 0, all = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x, ++all) band += isBandSlime(picture.pixel(x, y));
  return all ? static_cast<double>(band) / all : 0;
}

// The title's letters stand on plain wall, on every shape and in both scenes that show it: no slime
// of the band behind them or just round them on a landscape screen, and on a portrait screen, where
// the band goes on up plain behind the title, none of its edge. Beside the title, at both sides of
// the screen's top, every landscape shape still shows the band's drips.
TEST(ScreenShapes, TheTitleStandsOnPlainWallWithTheBandDrippingAtTheSides) {
  constexpr int kAround = 6;  // pixels round the letters that must be as plain as the wall under them
  for (const char* scene : {"MainMenuSlim", "Splash"}) {
    for (const Shape& s : kShapes) {
      SCOPED_TRACE(std::string(scene) + " at " + s.name);
      TempDir dir;
      const fs::path png = dir.path() / "title.png";
      auto run = runGame({"--scene", scene, "--store", (dir.path() / "s.sqlite").string(), "--ads", "never", "--screen",
                          std::to_string(s.width), std::to_string(s.height), "--screenshot", png.string(), "--at",
                          kPictureAt},
                         "");
      ASSERT_EQ(run.status, 0) << run.stderrText;
      platform::RenderStatus status;
      const platform::Image picture = platform::Image::loadPng(png.string(), status);
      ASSERT_TRUE(status.ok) << status.message;
      const PixelBox letters = titleLettersIn(picture);
      ASSERT_FALSE(letters.empty()) << "no title on the screen";
      EXPECT_GT(letters.x1 - letters.x0, 300) << "not the whole title: " << letters.text();
      EXPECT_GT(letters.y1 - letters.y0, 120) << "not both its lines: " << letters.text();
      const PixelBox around{letters.x0 - kAround, letters.y0 - kAround, letters.x1 + kAround, letters.y1 + kAround};
      const std::string behind = s.portrait ? firstPixelIn(picture, around, isBandEdge)
                                            : firstPixelIn(picture, around, isBandSlime);
      EXPECT_EQ(behind, "") << "the band behind the title's letters (" << letters.text() << ")";
      if (s.portrait) continue;
      const int sideWidth = s.width / 5, top = s.height / 4;
      for (const PixelBox side : {PixelBox{0, 0, sideWidth - 1, top - 1}, PixelBox{s.width - sideWidth, 0, s.width - 1, top - 1}})
        EXPECT_GT(shareOfBandIn(picture, side), 0.2) << "too little of the band at the side " << side.text();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Build, EveryScene, ::testing::ValuesIn(scenesOfTheBuild()),
                         [](const auto& info) { return testNameOf(info.param); });

}  // namespace

namespace {

// A resize while painting: the brushes move to their new places at once, and the chosen colour
// and size stay what the player picked.
TEST(ScreenResize, WhilePlayingKeepsThePlayersChoicesAndTheButtonsFollowAtOnce) {
  TempDir dir;
  auto run = runGame({"--scene", "SlimeColoring", "--store", (dir.path() / "s.sqlite").string(), "--screen", "1280", "720"},
                     "frames 3\ntap BrushLime\ntap Sizel\nscreen 1024 768\nframes 1\ndump SlimeColoring\n"
                     "tap BrushSky\nscreen 1680 720\ntap Sizes\ndump SlimeColoring\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.events("error").empty()) << run.events("error").front().dump();
  const auto dumps = run.events("dump");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].value("color", -1), 2);
  EXPECT_EQ(dumps[0].value("size", -1), 2);
  EXPECT_EQ(dumps[1].value("color", -1), 1) << "a tap at the new place picks the brush there";
  EXPECT_EQ(dumps[1].value("size", -1), 0);
  EXPECT_EQ(run.events("scene").size(), 1u);
}

}  // namespace
