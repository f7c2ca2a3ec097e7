// The magnetic slime: where a press lands the magnets, how lifting them draws and collapses the
// spikes, and the swell under resting magnets.

#include <gtest/gtest.h>

#include <string>

#include "SlimeWorld.h"
#include "lab/scene_1.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "shell/ColorMaterialList.h"
#include "shell/SlimePalette.h"
#include "slime_body/MagnaticSlime.h"

using namespace platform;

namespace {

// Builds a small scene of click area, magnets, two blend-shape layers and a hum, then checks how
// the magnet height drives the two layers. A press on the click area lands the magnets and stores
// the landing point in pos; later lifts are measured from that point. Lifting them steers the
// spike weight and the hum, while magnets left at the landing point let the swell value grow. Some
// tests go through a real press, others set the landed state directly to get round numbers.
class MagnaticSlimeTest : public SlimeWorld {
 protected:
  MagnaticSlimeTest() {
    box("ClickArea", {0, 0, 0}, {6, 1, 1});
    magnets = &world().createObject("Magnets");
    magnets->transform().setPosition({0, 20, 0});
    GameObject& slime = world().createObject("Slime");
    spikes = layer("SpikeLayer", "SlimeSpikes", slime);
    swelling = layer("MagneticLayer", "SlimeMagnetLayer", slime);
    hum = &soundObject("MagneticField");
    magnetic = world().createObject("MagnaticSlime").addComponent<MagnaticSlime>();
    magnetic->pressingMagnets = Ref<GameObject>(magnets);
    magnetic->spikeLayer = Ref<GameObject>(&spikes->gameObject());
    magnetic->magnaticLayer = Ref<GameObject>(&swelling->gameObject());
    // The references are filled in before this first frame, so the component never updates without
    // its magnets and layers.
    frame();
  }
  SkinnedMeshRenderer* layer(const std::string& name, const std::string& mesh, GameObject& parent) {
    GameObject& o = world().createObject(name);
    o.transform().setParent(&parent.transform());
    auto* skin = o.addComponent<SkinnedMeshRenderer>();
    std::string error;
    skin->setMesh(MeshLibrary::find(mesh, error), mesh);
    return skin;
  }
  // Magnets landed (as a press would leave them) at a landing point with a round height.
  void landedAt(Vec3 landing) {
    magnetic->pos = landing;
    magnetic->ispress = true;
    magnets->transform().setPosition(landing);
  }
  // The lift is counted from pos, which already includes the 2 units above the pressed point, and
  // it replaces an earlier lift instead of adding to it.
  void liftBy(float lift) {
    const Vec3 p = magnetic->pos;
    magnets->transform().setPosition({p.x, p.y + lift, p.z});
  }
  float spikeWeight() const { return spikes->getBlendShapeWeight(0); }

  GameObject* magnets = nullptr;
  SkinnedMeshRenderer* spikes = nullptr;
  SkinnedMeshRenderer* swelling = nullptr;
  AudioSource* hum = nullptr;
  MagnaticSlime* magnetic = nullptr;
};

TEST_F(MagnaticSlimeTest, APressOnTheClickAreaLandsTheMagnetsTwoUnitsAboveIt) {
  pressAt({1, 0.25f, 0});
  frame();
  const Vec3 h{1, 0.25f, -0.5f};  // the front of the click area
  auto near = [](Vec3 a, Vec3 b) { return (a - b).length() < 1e-4f; };
  // The magnets go to y 2.25, the spikes to -1.65 and the swelling to -0.75, all from the same hit
  // point on the front face, not from the centre of the box.
  EXPECT_TRUE(near(magnets->transform().position(), h + Vec3{0, 2, 0}));
  EXPECT_TRUE(near(spikes->transform().position(), h + Vec3{0, -1.9f, 0}));
  EXPECT_TRUE(near(swelling->transform().position(), h + Vec3{0, -1, 0}));
  EXPECT_TRUE(magnetic->ispress);
  EXPECT_TRUE(near(magnetic->pos, magnets->transform().position()));
}

TEST_F(MagnaticSlimeTest, APressElsewhereNeitherMovesTheMagnetsNorStartsTheSwell) {
  box("Table", {0, -3, 0}, {6, 1, 1});
  // The table gives the press something solid to hit, so this covers a hit on the wrong object and
  // not just a miss. Holding for 20 frames would show a swell that grew by mistake.
  pressAt({0, -3, 0});
  frame(20);
  EXPECT_EQ(magnets->transform().position(), (Vec3{0, 20, 0}));
  EXPECT_FALSE(magnetic->ispress);
  EXPECT_EQ(magnetic->value, 0);
}

TEST_F(MagnaticSlimeTest, SpikesFollowTheLiftInsideOneToFourteenAndCollapseAtTheEdges) {
  struct Case {
    float lift;
    bool inRange;
  };
  for (Case c : {Case{1, false}, Case{14, false}, Case{0.5f, false}, Case{20, false}, Case{1.5f, true},
                 Case{13.5f, true}}) {
    landedAt({0, 2, 0});
    // One component serves all the cases, so the flag and value left by the case before are reset
    // here. The press must miss the click area, or it would land the magnets anew and overwrite
    // pos.
    magnetic->isOutOfRange = false;
    magnetic->differenceValue = 0;
    pressAt({0, -3, 0});  // held, away from the click area
    liftBy(5);
    frame();
    // Each case starts from a lift of 5, well inside the range, giving weight 3 * 5 = 15 and a
    // playing hum. Without that start there would be nothing to collapse.
    ASSERT_FLOAT_EQ(spikeWeight(), 15) << c.lift;
    ASSERT_TRUE(hum->isPlaying());
    liftBy(c.lift);
    frame();
    if (c.inRange) {
      EXPECT_FLOAT_EQ(spikeWeight(), 3 * c.lift) << c.lift;
      EXPECT_TRUE(hum->isPlaying()) << c.lift;
    } else {
      // One frame takes 15 to 11. Lifts of exactly 1 and 14 already count as outside.
      EXPECT_FLOAT_EQ(spikeWeight(), 11) << c.lift << ": the spikes collapse by 4 a frame";
      EXPECT_TRUE(magnetic->isOutOfRange) << c.lift;
      EXPECT_FALSE(hum->isPlaying()) << c.lift;
      // Three more frames give 7, 3 and then 0: the last step stops at zero instead of reaching
      // -1.
      frame(3);
      EXPECT_EQ(spikeWeight(), 0) << c.lift;
    }
    // Ends the hold, so that the next case begins with a fresh press.
    release();
    frame();
  }
}

TEST_F(MagnaticSlimeTest, TheSwellGrowsUnderRestingMagnetsAfterReleaseAndShrinksWhenTheyLeave) {
  pressAt({0, 0, 0});
  frame();
  release();
  frame(9);
  // The press frame and the nine after it make ten, at 0.5 a frame.
  EXPECT_FLOAT_EQ(magnetic->value, 5);
  EXPECT_FLOAT_EQ(swelling->getBlendShapeWeight(0), 5);
  frame(400);
  EXPECT_FLOAT_EQ(magnetic->value, 100) << "full after 200 frames, and no further";
  const Vec3 landing = magnets->transform().position();
  // Half a unit of lift is enough to count as leaving. The value then falls by 5 a frame, ten
  // times as fast as it grew: 100 to 95 here, and to 0 after 19 more.
  magnets->transform().setPosition(landing + Vec3{0, 0.5f, 0});
  frame();
  EXPECT_FLOAT_EQ(magnetic->value, 95);
  frame(19);
  EXPECT_FLOAT_EQ(magnetic->value, 0);
  // Emptied: the layer goes back to its place under the slime.
  frame(40);
  EXPECT_NEAR(swelling->transform().localPosition().y, 0, 1e-5f);
}

TEST_F(MagnaticSlimeTest, ThePartsTakeTheMagneticColourByTheColourNumberItself) {
  scene_1::clrVal = 2;
  GameObject& part = world().createObject("Part");
  auto* skin = part.addComponent<SkinnedMeshRenderer>();
  GameObject& controller = world().createObject("Controller");
  auto* palette = controller.addComponent<ColorMaterialList>();
  // Three entries make 2 the last valid index. A lookup that subtracted one from the colour number
  // would give material 1 and fail the check.
  for (size_t i = 0; i < 3; ++i) palette->MagnaticSlimeColor.push_back(SlimePalette::material(i));
  auto* other = controller.addComponent<MagnaticSlime>();
  other->slimeparts.push_back(Ref<GameObject>(&part));
  frame();
  EXPECT_EQ(skin->sharedMaterial(), SlimePalette::material(2));
}

}  // namespace
