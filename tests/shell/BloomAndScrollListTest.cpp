// The bloom pulse and the generated list of buttons.

#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/core/Behaviour.h"
#include "platform/effects/BloomEffect.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ScrollGenrator.h"
#include "shell/ValueLoops.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

// Receives the list's clicks. The list knows its receiver by object and method name alone, so Pick
// has to be registered as an operation under the same text that methodName holds.
class PickRecorder : public Behaviour {
 public:
  std::vector<int> picks;
  static void describe(TypeBuilder<PickRecorder>& t) { t.op("Pick", &PickRecorder::Pick); }
  void Pick(int n) { picks.push_back(n); }
};
REGISTER_TYPE(PickRecorder);

using BloomAndScrollList = WorldTest;

// The threshold moves 0.02 a frame: 0.5 becomes 0.52 at once, passes 0.7 after about 11 frames and
// drops below 0.4 some 17 frames later. Sixty frames therefore hold at least two turns.
TEST_F(BloomAndScrollList, BloomThresholdRisesPastPointSevenThenFallsBelowPointFour) {
  GameObject& cam = world->createObject("Main Camera");
  auto& bloom = *cam.addComponent<BloomEffect>();
  bloom.threshold = 0.5f;
  auto& loops = *cam.addComponent<ValueLoops>();
  frames(1);
  EXPECT_NEAR(bloom.threshold, 0.52f, 1e-5) << "starts from the effect's own threshold, rising";
  std::vector<bool> turns;
  // Each starts beyond the far end of the pulse, so the first reading replaces both.
  float low = 1, high = 0;
  for (int i = 0; i < 60; ++i) {
    // maxValue is true while the threshold falls. Comparing it across a single frame records each
    // turn once, with the new direction.
    const bool before = loops.maxValue;
    frames(1);
    if (loops.maxValue != before) turns.push_back(loops.maxValue);
    low = std::min(low, bloom.threshold);
    high = std::max(high, bloom.threshold);
  }
  ASSERT_GE(turns.size(), 2u);
  EXPECT_TRUE(turns[0]) << "first it turns to falling";
  // It turns on the first step past a bound, so it overshoots it by less than one step.
  EXPECT_GT(high, 0.7f);
  // The furthest overshoot is one step, 0.7 + 0.02; the extra 0.0001 absorbs float rounding from
  // repeated adding.
  EXPECT_LT(high, 0.72f + 1e-4f);
  EXPECT_LT(low, 0.4f);
  EXPECT_GT(low, 0.38f - 1e-4f);

  bloom.setEnabled(false);
  // Compared exactly afterwards, since a disabled effect must not be written to at all.
  const float held = bloom.threshold;
  frames(5);
  EXPECT_EQ(bloom.threshold, held) << "no pulse while the effect is off";
}

TEST_F(BloomAndScrollList, ListMakesOneNamedButtonPerSpriteAndClicksSendTheirNumber) {
  // The prefab has an Image on the root and another on its child. With IsChildSpriteChange set,
  // the sprite must land on the child's, which is the one checked below.
  assets.write("resources/ListItem.json",
               R"({"name": "ListItem", "components": [{"type": "Image"}, {"type": "Button"}],
                   "children": [{"name": "Picture", "components": [{"type": "Image"}]}]})");
  assets.write("sprites/Slime.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
  assets.write("sprites/Cream.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
  // The asset root is shared by the whole process, so the old one is kept and put back at the end
  // for the tests that follow.
  const std::string oldRoot = Assets::root();
  Assets::setRoot(assets.path().string());

  GameObject& content = world->createObject("Content");
  GameObject& receiver = world->createObject("Menu");
  auto& recorder = *receiver.addComponent<PickRecorder>();
  GameObject& lister = world->createObject("List");
  auto& list = *lister.addComponent<ScrollGenrator>();
  list.ScrollItemPrefab = {"ListItem"};
  list.IsChildSpriteChange = true;
  list.SetToChild = Ref<GameObject>(&content);
  std::string error;
  // One sprite appears twice, so the list must make an item per entry, not per distinct sprite.
  list.ItemImageList = {SpriteLibrary::find("Slime", error), SpriteLibrary::find("Cream", error),
                        SpriteLibrary::find("Slime", error)};
  list.ScriptObject = Ref<GameObject>(&receiver);
  list.methodName = "Pick";
  // The list builds its items when it starts, so prefab, parent, sprites and receiver are all set
  // before this frame.
  frames(1);

  ASSERT_EQ(content.transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    GameObject& item = content.transform().child(i)->gameObject();
    // Names count from 1 and share one stem: the second item is Slime2 although its sprite is
    // Cream.
    EXPECT_EQ(item.name(), "Slime" + std::to_string(i + 1));
    const auto* picture = item.transform().child(0)->gameObject().getComponent<ui::Image>();
    EXPECT_EQ(picture->sprite, list.ItemImageList[static_cast<size_t>(i)]) << "the child's image shows the sprite";
  }
  EXPECT_EQ(list.a, 3);
  // Child index 1 is the second button and sends 2, the same one-based number that ends its name.
  content.transform().child(1)->gameObject().getComponent<ui::Button>()->click();
  EXPECT_EQ(recorder.picks, std::vector<int>{2});
  Assets::setRoot(oldRoot);
}

}  // namespace
