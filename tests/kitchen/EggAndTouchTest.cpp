// Eggs cracked into the bowl, the reporting drag, cream painting and bite marks.

#include <gtest/gtest.h>

#include "KitchenWorld.h"
#include "audio/SoundManager.h"
#include "kitchen/Drag2d.h"
#include "kitchen/DragForEggs.h"
#include "kitchen/EatScript.h"
#include "kitchen/TouchMasking.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Resources.h"

using namespace platform;

namespace {

// Every egg starts at x = 4, outside its drop area of x -2 to 2 and y -1 to 1, and reports by
// calling Done on the probe, so the tests read completion from receiver->got.
class EggTest : public KitchenWorld {
 protected:
  DragForEggs& egg() {
    GameObject& o = item("Egg", {4, 0, 0});
    auto& e = *o.addComponent<DragForEggs>();
    e.XArea = {-2, 2};
    e.YArea = {-1, 1};
    e.ItemOldPosToGoBack = {4, 0, 0};
    e.ItemPositionInArea = {0, 2, 0};
    e.call = KitchenCall::MethodCall;
    e.reciverObject = Ref<GameObject>(&receiver->gameObject());
    e.MethodName = "Done";
    triple.listen(e);
    return e;
  }
  // Member initialisers run after the base constructor, so the world that probe() creates its
  // object in is already set up here.
  KitchenProbe* receiver = &probe();
};

TEST_F(EggTest, ADroppedEggCompletesOnePointSixSecondsLaterAndIgnoresPressesMeanwhile) {
  DragForEggs& e = egg();
  GameObject& material = world().createObject("Material");
  material.transform().setLocalScale({0, 0, 0});
  e.materialInBowl = Ref<GameObject>(&material);
  frame();
  // Two steps without letting go: the egg is read while still held, because the release sends it
  // home. The point x = 3 lies outside the drop area.
  dragTo({4, 0, 0}, {3, 0.5f, 0}, 2, false);
  EXPECT_NEAR(e.transform().position().z, 4, 1e-3f) << "held at z = 4";
  release();
  seconds(0.6);  // back home
  // The drop is made by direct calls rather than by the pointer, so the down count stays at 1
  // until the drag below makes it 2.
  e.transform().setPosition({0, 0, 4});
  e.onPointerUp();  // the drop
  EXPECT_FALSE(e.isDragWork);
  seconds(0.5);
  dragTo(e.transform().position(), {5, 3, 0}, 3);  // five frames
  EXPECT_EQ(triple.down, 2) << "presses during the glide still raise the events";
  EXPECT_NEAR(e.transform().position().x, 0, 1e-3f) << "but move nothing";
  // The drag took one press frame, three moves and one release, 5/60 s in all. This wait ends 0.05
  // s before the 1.6 s mark and the next one 0.05 s after it, which pins the completion between
  // them.
  seconds(1.6 - 0.5 - 5.0 / 60 - 0.05);
  EXPECT_EQ(receiver->got["Done"], 0);
  seconds(0.1);
  EXPECT_EQ(receiver->got["Done"], 1);
  EXPECT_FALSE(e.gameObject().getComponent<SpriteRenderer>()->enabled());
  // About 2.25 s after the drop the material has grown from zero to full scale and the egg has
  // gone to x = 50.
  seconds(0.6);
  EXPECT_NEAR(material.transform().localScale().x, 1, 1e-3f);
  EXPECT_NEAR(e.transform().position().x, 50, 1e-3f);
}

TEST_F(EggTest, AnEggReleasedOnAnEdgeGlidesHome) {
  // The first two points lie exactly on the x = 2 and y = -1 bounds and the third is well outside.
  // All three go home, so the bounds themselves are not part of the area.
  for (Vec3 at : {Vec3{2, 0, 4}, Vec3{0, -1, 4}, Vec3{5, 0, 4}}) {
    DragForEggs& e = egg();
    frame();
    e.transform().setPosition(at);
    e.onPointerUp();
    EXPECT_TRUE(e.isDragWork) << at.x << "," << at.y;
    seconds(0.6);
    EXPECT_NEAR(e.transform().position().x, 4, 1e-3f);
    // Each case builds its own egg, so the old one goes before the next is placed at the same
    // home.
    world().destroy(e.gameObject());
    frame();
  }
}

class TouchTest : public KitchenWorld {
 protected:
  // The surface spans -5 to 5 in x and y, so a press at x = 7.5 meets no collider, while one at x
  // = 1 does.
  TouchTest() {
    item("Surface", {0, 0, 2}, {10, 10, 0.2f});  // the collider behind the whole area
    GameObject& cream = world().createObject("Cream");
    creamSound = &soundObject("CreamSound");
    creamSound->loop = false;
    (void)cream;
  }
  TouchMasking& painter(int total) {
    GameObject& parent = world().createObject("Pieces");
    auto& t = *world().createObject("Painter").addComponent<TouchMasking>();
    t.ParentObject = Ref<GameObject>(&parent);
    t.reciverObject = Ref<GameObject>(&receiver->gameObject());
    t.MethodName = "Done";
    t.TotalMaskNumber = total;
    return t;
  }
  // Checkpoints are half a unit wide. The test below sets them two units apart, so one press
  // cannot touch two of them.
  GameObject& checkpoint(float x) {
    GameObject& c = item("Check", {x, 0, 0}, {0.5f, 0.5f, 0.2f});
    c.setTag("Mask");
    return c;
  }
  AudioSource* creamSound = nullptr;
  KitchenProbe* receiver = &probe();
};

TEST_F(TouchTest, WithNCheckpointsAllowedTheSceneHearsFirstAtTheNextAndOnEveryLaterOne) {
  auto& t = painter(2);
  std::vector<GameObject*> checks;
  // The checkpoints stand at x = -4, -2, 0, 2 and 4, all in front of the surface.
  for (int i = 0; i < 5; ++i) checks.push_back(&checkpoint(-4 + 2.0f * i));
  frame();
  std::vector<int> heard;
  // With a total of 2 the first two checkpoints send nothing. The third takes the count past the
  // total and sends the first message, and the fourth and fifth send one more each, which gives 0,
  // 0, 1, 2, 3.
  for (int i = 0; i < 5; ++i) {
    pressAt({-4 + 2.0f * i, 0, 0});
    frame(3);  // held on it: it counts once
    heard.push_back(receiver->got["Done"]);
  }
  release();
  frame();
  EXPECT_EQ(heard, (std::vector<int>{0, 0, 1, 2, 3}));
  EXPECT_EQ(t.maskNum, 5);
  EXPECT_FALSE(checks[0]->getComponent<BoxCollider>()->enabled());
  t.RestMask();
  EXPECT_EQ(t.maskNum, 0);
}

TEST_F(TouchTest, AHeldFingerKeepsStampingAndARayIntoNothingStampsNothing) {
  auto& t = painter(100);
  frame();
  pressAt({7.5f, 4.5f, 0});  // beside the surface: nothing under the finger
  frame(10);
  EXPECT_EQ(t.stampCount(), 0);
  moveTo({1, 1, 0});
  frame(30);
  EXPECT_EQ(t.stampCount(), 30) << "one stamp a frame";
  EXPECT_EQ(t.pieceCount(), 1u) << "in one place they share a piece";
  // One frame at the new place adds one stamp, 30 + 1 = 31, and opens a second piece. The five
  // frames after the release must leave the total at 31.
  moveTo({3, 1, 0});
  frame();
  EXPECT_EQ(t.pieceCount(), 2u);
  release();
  frame(5);
  EXPECT_EQ(t.stampCount(), 31);
}

TEST_F(TouchTest, Drag2dOnlyReportsAndLeavesItsObjectWhereItIs) {
  GameObject& o = item("Reporter", {-3, -3, 0});
  auto& d = *o.addComponent<Drag2d>();
  triple.listen(d);
  frame();
  // Five steps give five move events; the frame of the press itself raises none.
  dragTo({-3, -3, 0}, {1, 2, 0}, 5);
  EXPECT_EQ(triple.down, 1);
  EXPECT_EQ(triple.move, 5);
  EXPECT_EQ(triple.up, 1);
  EXPECT_NEAR(o.transform().position().x, -3, 1e-4f);
}

TEST_F(TouchTest, BitesLandOnlyStrictlyInsideThePlateWithTheirOwnAngles) {
  GameObject& food = item("Food", {0, 0, 1}, {14, 12, 0.2f});
  auto& eat = *food.addComponent<EatScript>();
  world().createObject("EatMask").addComponent<SpriteRenderer>();
  frame();
  ASSERT_TRUE(eat.MaskSet);
  EXPECT_EQ(eat.MaskSet->name(), "MaskSet2");
  struct Case { Vec3 at; int marks; };
  // The first four points lie on the limits x = 5, y = 4, x = -5 and y = -6, and the last is just
  // inside two of them. The marks stay between cases, so the presses below count on from 1 to 2
  // and 3.
  for (Case c : {Case{{5, 0, 0}, 0}, Case{{0, 4, 0}, 0}, Case{{-5, 0, 0}, 0}, Case{{0, -6, 0}, 0},
                 Case{{4.99f, 3.99f, 0}, 1}}) {
    eat.BiteAt(c.at);  // exactly on the edges: no bite
    EXPECT_EQ(eat.MaskSet->transform().childCount(), c.marks) << c.at.x << "," << c.at.y;
  }
  for (int marks : {2, 3}) {
    pressAt({1, 1, 0});
    frame();
    release();
    frame();
    EXPECT_EQ(eat.MaskSet->transform().childCount(), marks);
  }
  // Child 0 is the mark left by BiteAt; children 1 and 2 come from the two presses at (1, 1).
  const float a = eat.MaskSet->transform().child(1)->eulerAngles().z;
  const float b = eat.MaskSet->transform().child(2)->eulerAngles().z;
  EXPECT_NE(a, b) << "two bites at one point, two random angles";
  EXPECT_NEAR(eat.MaskSet->transform().child(2)->position().x, 1, 0.01f);
}

}  // namespace
