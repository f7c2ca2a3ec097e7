#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/TestWorld.h"
#include "platform/ads/AdProvider.h"
#include "platform/animation/PropertyBindings.h"
#include "platform/core/TypeRegistry.h"
#include "platform/trace/Trace.h"
#include "shell/FadeScreen.h"
#include "shell/home_script.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

// Stands in for the bar image: a fill amount the loading screen reads and writes by name.
class TestFill : public Component {
 public:
  float amount = 0;
  static void describe(TypeBuilder<TestFill>&) {}
};
REGISTER_TYPE(TestFill);
// The variable exists so that the binding is made during static initialisation, before a test runs
// and the screen looks for a fill on the bar.
const bool fillBound = PropertyBindings::addFloat<TestFill>(
    PropertyBindings::kFill, [](const TestFill& f) { return f.amount; }, [](TestFill& f, float v) { f.amount = v; });

class Loading : public WorldTest {
 protected:
  Loading() {
    const char* empty = R"({"objects": []})";
    useScenes({{"Here", empty}, {"scene_1", empty}, {"Slime making", empty}, {"SlimeSelection", empty}});
    // The listener is a plain function without captures, so the fixture travels through the self
    // pointer. It keeps just the interstitials that were shown.
    Trace::setListener([](const nlohmann::json& l, void* self) {
      if (l["ev"] == "ad" && l["op"] == "show" && l["kind"] == "interstitial") static_cast<Loading*>(self)->ads.push_back({l["frame"].get<int>(), l["network"]});
    }, this);
  }
  // The listener holds a pointer to this fixture and must be gone before the fixture is.
  ~Loading() override { Trace::setListener(nullptr, nullptr); }

  // Nothing hands the bar to FadeScreen, so it has to find it in the world; the marker and the bar
  // are therefore made first.
  TestFill& screen(float start, const char* marker) {
    world->createObject(marker);
    auto* fill = world->createObject("bar").addComponent<TestFill>();
    fill->amount = start;
    world->createObject("LoadingCanvas").addComponent<FadeScreen>();
    return *fill;
  }
  // The frame (counted from the screen's first update) on which the scene changed, or -1.
  int framesUntilLoad(int limit) {
    for (int f = 1; f <= limit; ++f) {
      frames(1);
      // Ends on a load that is requested but not yet done as well as on a finished one. The
      // world's scene starts unnamed, so a name means a change.
      if (SceneManager::loadPending() || !SceneManager::activeScene().name.empty()) return f;
    }
    return -1;
  }
  std::vector<std::pair<int, std::string>> ads;
};

TEST_F(Loading, EmptyBarAsksForAnAdOnFrame93AndLoadsOnFrame113PlusThePause) {
  screen(0, "selection_scripts");
  home_script::activeBtns = 10;
  int loaded = framesUntilLoad(1000);
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].first, 93);  // the screen's first update is frame 1 of this world
  EXPECT_EQ(ads[0].second, "AdMob");
  EXPECT_EQ(Store::getInt("AdSwitch"), 1);
  // The bar is full on frame 113 and the pause is 180 frames, 3 s at 60 a second, so the load
  // comes on frame 293.
  EXPECT_EQ(loaded, 113 + 180);
  frames(1);
  EXPECT_EQ(SceneManager::activeScene().name, "Slime making");
}

TEST_F(Loading, NetworksAlternateAndOtherValuesOpenTheLab) {
  // A stored 1 selects the other network and is then written back as 0, the reverse of the test
  // above.
  Store::setInt("AdSwitch", 1);  // the last screen used AdMob
  screen(0.7f, "selection_scripts");
  home_script::activeBtns = 3;
  framesUntilLoad(1000);
  frames(1);
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].second, "Vendor");
  EXPECT_EQ(Store::getInt("AdSwitch"), 0);
  EXPECT_EQ(SceneManager::activeScene().name, "scene_1");
}

TEST_F(Loading, FullBarDoesNothingAndAnUnknownSceneLoadsNothing) {
  TestFill& full = screen(1, "selection_scripts");
  // 400 frames are well beyond the 293 an empty bar needs, so a late load would be noticed.
  EXPECT_EQ(framesUntilLoad(400), -1);
  EXPECT_TRUE(ads.empty());
  EXPECT_FLOAT_EQ(full.amount, 1);
}

}  // namespace
