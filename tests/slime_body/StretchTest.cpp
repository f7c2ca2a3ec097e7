// The stretch activity: the pulled piece, its stretch amount, the snap-back and recoil, the
// press mark, and the colour the controller gives the slime.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SlimeWorld.h"
#include "lab/scene_1.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/modifiers/StretchModifier.h"
#include "platform/time/Time.h"
#include "shell/ColorMaterialList.h"
#include "shell/SlimePalette.h"
#include "slime_body/BlankDrag3D.h"
#include "slime_body/StretchController.h"

using namespace platform;

namespace {

// Builds the strand, its fixed end, the piece a finger pulls and the sound, then checks each stage
// of a pull. The drag component turns the piece's place into a stretch amount while it is held
// and, on release, puts the piece back and lets the amount recoil over several frames. The
// controller is made on demand because one test needs none and another makes several. Time runs in
// 10 ms frames wherever the timing of steps is checked.
class StretchTest : public SlimeWorld {
 protected:
  StretchTest() {
    // These are static and keep their values from one test to the next, so each test starts from
    // no name and colour 1.
    scene_1::nameColor.clear();
    scene_1::clrVal = 1;
    end = &world().createObject("EndPosition");
    end->transform().setPosition({-3, 0, 0});
    rest = &world().createObject("StartPosition");
    GameObject& strand = world().createObject("Strand");
    std::string error;
    strand.addComponent<MeshFilter>()->setSharedMesh(MeshLibrary::find("SlimeStrand", error), "SlimeStrand");
    stretch = strand.addComponent<StretchModifier>();
    stretch->axis = StretchAxis::X;
    piece = &sphere("Piece", {0, 0, 0}, 0.5f);
    drag = piece->addComponent<BlankDrag3D>();
    drag->megaStretch = Ref<StretchModifier>(stretch);
    drag->EndPosition = Ref<GameObject>(end);
    drag->startPosition = Ref<GameObject>(rest);
    mark = &world().createObject("Mark");
    squelch = &soundObject("slime_s");
  }
  StretchController& controller() {
    GameObject& o = world().createObject("StretchController");
    auto* c = o.addComponent<StretchController>();
    c->stretchObject = Ref<GameObject>(mark);
    return *c;
  }
  // Amounts the modifier took, with the game time each was first seen.
  std::vector<std::pair<double, float>> amountsOver(double seconds) {
    std::vector<std::pair<double, float>> seen;
    for (int i = 0; i < static_cast<int>(seconds / 0.01); ++i) {
      world().frame(0.01);
      // Notes an amount only when it differs from the last one, so frames 2, 2, 1, 1 give two
      // entries, each timed at its first frame.
      if (seen.empty() || seen.back().second != stretch->amount()) seen.emplace_back(Time::time(), stretch->amount());
    }
    return seen;
  }

  GameObject* end = nullptr;
  GameObject* rest = nullptr;
  GameObject* piece = nullptr;
  GameObject* mark = nullptr;
  BlankDrag3D* drag = nullptr;
  StretchModifier* stretch = nullptr;
  AudioSource* squelch = nullptr;
};

TEST_F(StretchTest, TheAmountComesFromTheDirectionOfThePullNotItsLength) {
  EXPECT_EQ(drag->stretchAmountAt({2, 0, 0}), 2);  // level: exactly 2
  EXPECT_EQ(drag->stretchAmountAt({9, 0, 0}), 2);
  EXPECT_EQ(drag->stretchAmountAt({-3, 4, 0}), 0);   // straight above the fixed end
  EXPECT_EQ(drag->stretchAmountAt({-3, -1, 0}), 4);  // straight below
  // The amount is 2 * (1 - s), where s is the height above the fixed end divided by the distance
  // to it. Here the piece is 3 right of the end and 3 above it, so s is about 0.707 and the amount
  // about 0.586. Level gives s = 0 and 2, straight above s = 1 and 0, straight below s = -1 and 4.
  EXPECT_NEAR(drag->stretchAmountAt({0, 3, 0}), 2 * (1 - 0.70710678f), 1e-6f);
}

TEST_F(StretchTest, DraggingThePieceLevelWithTheEndStretchesByTwoAndPlaysTheStrandSound) {
  controller();
  pressAt({0, 0, 0});
  frame();
  ASSERT_TRUE(drag->isMouseDrag);
  moveTo({2.5f, 0, 0});
  frame();
  EXPECT_NEAR(piece->transform().position().x, 2.5f, 1e-4f);
  EXPECT_FLOAT_EQ(stretch->amount(), 2);
  EXPECT_TRUE(squelch->isPlaying());
  // Straight below the fixed end, where the amount is at its largest.
  moveTo({-3, -2, 0});
  frame();
  EXPECT_FLOAT_EQ(stretch->amount(), 4);
}

TEST_F(StretchTest, ReleaseSnapsThePieceBackAndTheStretchRecoilsInSteps) {
  struct Case {
    float from;
    std::vector<float> steps;
  };
  // The recoil takes off 1 at a time until it is at -1 or lower. From 2 it lands on -1 exactly;
  // from 0.5 it passes -0.5, which is still above -1, and ends at -1.5.
  const Case cases[] = {{2, {2, 1, 0, -1}}, {0.5f, {0.5f, -0.5f, -1.5f}}};
  controller();
  for (const Case& c : cases) {
    pressAt({0, 0, 0});
    world().frame(0.01);
    // Pulls the piece well away from rest, so that finding it back there proves the snap.
    moveTo({1.7f, 2.3f, 0});
    world().frame(0.01);
    // Set after the last dragged frame and with no frame before the release, so the pull cannot
    // overwrite it.
    stretch->setAmount(c.from);  // where the pull left it
    release();
    const auto seen = amountsOver(0.3);
    EXPECT_EQ(piece->transform().position(), rest->transform().position()) << c.from;
    EXPECT_FALSE(squelch->isPlaying());
    ASSERT_EQ(seen.size(), c.steps.size()) << c.from;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_FLOAT_EQ(seen[i].second, c.steps[i]) << c.from << " step " << i;
      // Steps are 0.03 s apart, and the tolerance allows for one 10 ms frame of lateness.
      EXPECT_NEAR(seen[i].first - seen.front().first, 0.03 * double(i), 0.011) << c.from << " step " << i;
    }
    EXPECT_FLOAT_EQ(stretch->amount(), c.steps.back()) << c.from << ": the recoil ends on its last step";
  }
}

TEST_F(StretchTest, APressOnAnotherColliderMovesTheMarkButStartsNoDrag) {
  controller();
  box("Table", {3, 2, 0}, {1, 1, 1});
  pressAt({3, 2, 0});
  frame();
  EXPECT_FALSE(drag->isMouseDrag);
  const Vec3 at = mark->transform().localPosition();
  // The mark's x is the pressed x with its sign turned, while its y is a fixed height that does
  // not follow the press.
  EXPECT_NEAR(at.x, -3, 1e-4f);
  EXPECT_FLOAT_EQ(at.y, 0.3719482f);
  moveTo({1, 1, 0});
  frame();
  release();
  frame();
  // The pointer moved while held, but the press began on the table, so the piece stays where it
  // was.
  EXPECT_EQ(piece->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(stretch->amount(), 0);
}

TEST_F(StretchTest, TheSlimePartsTakeTheChosenColour) {
  struct Case {
    const char* nameColor;
    int clrVal;
    const char* expected;
    bool outOfRange;  // the first material, and a warning that says why
  };
  // The two lists count differently. With "Magnatic" the number is a direct index into the
  // palette, so 3 is its fourth entry, Lemon. With an empty name it counts from 1 in slimeMat, so
  // 3 is Lime, and 0 falls before the start and takes the first.
  const Case cases[] = {{"Magnatic", 3, "Slime/Lemon", false}, {"", 3, "Slime/Lime", false},
                        {"Magnatic", 0, "Slime/Pink", false}, {"", 0, "Slime/Pink", true}};
  std::string error;
  // Pearl is in neither list, so a part that was never recoloured cannot pass by chance.
  const MaterialRef own = MaterialLibrary::find("Slime/Pearl", error);
  for (const Case& c : cases) {
    scene_1::nameColor = c.nameColor;
    scene_1::clrVal = c.clrVal;
    std::vector<SkinnedMeshRenderer*> parts;
    for (const char* name : {"base1", "obj1", "obj2"}) {
      auto* skin = world().createObject(name).addComponent<SkinnedMeshRenderer>();
      skin->setSharedMaterial(own);
      parts.push_back(skin);
    }
    StretchController& control = controller();
    control.base1 = Ref<GameObject>(&parts[0]->gameObject());
    control.obj1 = Ref<GameObject>(&parts[1]->gameObject());
    control.obj2 = Ref<GameObject>(&parts[2]->gameObject());
    for (size_t i = 0; i < 4; ++i) control.slimeMat.push_back(SlimePalette::material(i));  // Pink, Sky, Lime, Tangerine
    auto* palette = control.gameObject().addComponent<ColorMaterialList>();
    for (const char* name : {"Slime/Pink", "Slime/Sky", "Slime/Lime", "Slime/Lemon"})
      palette->MagnaticSlimeColor.push_back(MaterialLibrary::find(name, error));
    // Drops warnings from setting up and from earlier cases, so only this frame's can satisfy the
    // check below.
    warnings.clear();
    frame();
    for (SkinnedMeshRenderer* part : parts) {
      EXPECT_EQ(part->sharedMaterial()->name, c.expected) << c.nameColor << c.clrVal;
      // Earlier parts stay in the world under the same names, so they are switched off before the
      // next case makes its own.
      part->gameObject().setActive(false);
    }
    control.gameObject().setActive(false);
    if (c.outOfRange) {
      EXPECT_FALSE(warnings.empty()) << "colour 0 took the first material without saying why";
    }
  }
}

}  // namespace
