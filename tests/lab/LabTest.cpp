// The lab's controller, drag handles and scissors on small worlds built in the test.

#include <gtest/gtest.h>

#include "../slime_body/SlimeWorld.h"
#include "../support/LogCapture.h"
#include "../support/TestClips.h"
#include "audio/SoundManager.h"
#include "lab/LabScene.h"
#include "lab/drag_1.h"
#include "lab/hit_glue.h"
#include "lab/scene_1.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/paint/TexturePainter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/SlimePalette.h"
#include "shell/home_script.h"
#include "shell/selection_scene.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// The lab's controller with a sound manager, and helpers that press and drag handles in the world.
// Progress lives in static fields of scene_1, home_script and selection_scene, which outlive a
// test's world, so the constructor sets them before it adds the controller. Tests then write those
// fields directly to start in the middle of a step, run frames and read them back.
class Lab : public SlimeWorld {
 protected:
  Lab() {
    scene_1::resetProgress();
    scene_1::clrVal = 0;
    home_script::activeBtns = 0;
    selection_scene::selectionVal = 1;
    GameObject& o = world().createObject("Scene1");
    lab = o.addComponent<scene_1>();
    sounds = world().createObject("SoundManager").addComponent<SoundManager>();
    for (const char* name : {lab::clip::kClick, lab::clip::kPour, lab::clip::kPaste, lab::clip::kFoam,
                             lab::clip::kBeads, lab::clip::kSnip})
      sounds->sounds.push_back(testing_support::clipOf(name, 2.0));
    // Gives the new components their first frame before the test body changes anything.
    frame();
  }
  // The re-entry test sets activeBtns to 1; left so, it would leak into whatever runs next in the
  // same process.
  ~Lab() override { home_script::activeBtns = 0; }

  // A handle with the lab's drag behaviour, at a world point.
  GameObject& handle(const std::string& name, Vec3 at) {
    GameObject& h = box(name, at, {0.6f, 0.6f, 0.6f});
    // old_pos is the rest place the handle returns to when it is let go, so it has to match where
    // the box was put.
    h.addComponent<drag_1>()->old_pos = at;
    return h;
  }
  GameObject& skinned(const std::string& name) {
    GameObject& o = world().createObject(name);
    std::string error;
    o.addComponent<SkinnedMeshRenderer>()->setMesh(MeshLibrary::find("LabBag", error), "LabBag");
    return o;
  }
  // Shape 0 is the one the pour drives on both the bag and the stream.
  static float weight(GameObject& o) { return o.getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0); }

  // Presses the handle and moves the pointer a little every frame, n times.
  void pourFrames(Vec3 at, int n) {
    // The offset cycles through 0.01 to 0.07, so any two frames in a row differ, even at the wrap,
    // and each one counts as movement. It also stays well inside the handle's half width of 0.3.
    // The pointer is left pressed at the end.
    pressAt(at);
    frame();
    for (int i = 0; i < n; ++i) {
      moveTo(at + Vec3{0.01f * static_cast<float>(i % 7 + 1), 0, 0});
      frame();
    }
  }

  scene_1* lab = nullptr;
  SoundManager* sounds = nullptr;
};

TEST_F(Lab, BagHandlesRaiseTheBowlLayerOnlyPastSixtyAtTheirOwnRate) {
  struct Case {
    const char* handle;
    float rate;
  };
  for (Case c : {Case{"glue_drag", 0.5f}, Case{"color_drag", 0.5f}, Case{"glove_drag", 1.5f}, Case{"water_drag", 2.5f}}) {
    SCOPED_TRACE(c.handle);
    GameObject& h = handle(c.handle, {0, 0, 0});
    frame();
    // One short of the threshold: the first moved frame makes 60, which adds nothing, and the
    // second makes 61, which adds the handle's rate once.
    scene_1::glueVal = 59;
    scene_1::waterLayer = 0;
    pressAt({0, 0, 0});
    frame();
    moveTo({0.05f, 0, 0});
    frame();  // 60: not yet
    EXPECT_EQ(scene_1::glueVal, 60);
    EXPECT_EQ(scene_1::waterLayer, 0);
    EXPECT_TRUE(scene_1::play_it);
    EXPECT_TRUE(lab::soundPlaying(lab::clip::kPour));
    moveTo({0.1f, 0, 0});
    frame();  // 61: it rises
    EXPECT_EQ(scene_1::waterLayer, c.rate);
    // pasteVal runs down as glueVal runs up: two moved frames take it from 100 to 98.
    EXPECT_EQ(scene_1::pasteVal, 98);

    frame();  // held still: the pour stops and so does its sound
    EXPECT_FALSE(scene_1::play_it);
    EXPECT_FALSE(lab::soundPlaying(lab::clip::kPour));
    EXPECT_EQ(scene_1::glueVal, 61);

    release();
    frame();
    EXPECT_EQ(h.transform().localPosition().x, 0) << "back at its rest place";
    // The next handle is built at the same point, so the old one must be gone before it is
    // pressed.
    world().destroy(h);
    frame();
    // Puts the countdown back to its full value, or the next case would start from 98.
    scene_1::pasteVal = 100;
  }
}

TEST_F(Lab, AGluePourCompletedWhileStillDraggingCompletesOnce) {
  GameObject& bagFill = skinned("fill");
  GameObject& stream = skinned("stream");
  lab->glue1_obj = Ref<GameObject>(&bagFill);
  lab->glue2_obj = Ref<GameObject>(&stream);
  handle("glue_drag", {0, 0, 0});
  frame();
  // itemVal tells the controller which step is under way; the tests use 1 for the glue, 3 for the
  // colour and 6 for the beads.
  scene_1::itemVal = 1;
  scene_1::glueVal = 90;
  scene_1::pasteVal = 10;
  // Ten moved frames take glueVal from 90 to 100. The other twenty go on dragging after the end,
  // where a second completion would show as countItems 2.
  pourFrames({0, 0, 0}, 30);
  EXPECT_EQ(scene_1::countItems, 1);
  EXPECT_FALSE(scene_1::doGlue);
  EXPECT_EQ(world().find("glue_drag"), nullptr) << "the finished bag's handle is gone";
  // Nine frames in, one short of the end, the counters stand at 90 + 9 = 99 and 10 - 9 = 1, and
  // the two weights keep those values.
  EXPECT_EQ(weight(bagFill), 99) << "the bag shows its last pouring frame";
  EXPECT_EQ(weight(stream), 1);
}

TEST_F(Lab, HeldBeadButtonRegistersASpawnerEachFrameAndLettingGoStopsThemAll) {
  // The pile is never handed to the controller; the beads find it by its name.
  GameObject& pile = world().createObject("orbiz_p");
  lab->orbeez = TemplateRef{"Orbeez"};
  scene_1::itemVal = 6;
  lab->play_orbiz();
  // Half a second at 60 frames a second. With a 0.3 s delay, about 18 frames, only the spawners
  // registered early on have dropped a bead, hence a count between 0 and 30.
  frame(30);
  EXPECT_EQ(lab->pendingSpawners(), 30);
  EXPECT_EQ(scene_1::glueVal, 30);
  // Each spawner drops its first bead 0.3 s after it was registered.
  const int beads = scene_1::balonVal;
  EXPECT_GT(beads, 0);
  EXPECT_LT(beads, 30);
  ASSERT_EQ(pile.transform().childCount(), beads);
  EXPECT_NE(pile.transform().child(0)->gameObject().getComponent<Rigidbody>(), nullptr) << "real falling beads";
  lab->stop_orbiz();
  // Two seconds is far past the 0.3 s delay, so a spawner that was still waiting would have added
  // a bead by now.
  frame(120);
  EXPECT_EQ(scene_1::balonVal, beads);
  EXPECT_FALSE(scene_1::play_it);
}

TEST_F(Lab, AfterTwoHundredBeadsTheNextCallEndsTheStepOnTheNextPouringFrame) {
  GameObject& controls = world().createObject("controls");
  lab->orbizDrag = Ref<GameObject>(&controls);
  scene_1::itemVal = 6;
  // Already at the limit, so a single call goes over it: the count becomes 201, glueVal jumps to
  // 100 and the controls are hidden.
  scene_1::balonVal = 200;
  scene_1::glueVal = 40;
  lab->create_orbeez();
  EXPECT_EQ(scene_1::glueVal, 100);
  EXPECT_EQ(scene_1::balonVal, 201);
  EXPECT_FALSE(controls.activeSelf());
  frame();
  EXPECT_TRUE(scene_1::goBalon) << "nothing is pouring";
  // Completion is looked at only while something pours, so glueVal at 100 does not end the step
  // until play_it is set.
  scene_1::play_it = true;
  frame();
  EXPECT_FALSE(scene_1::goBalon);
  EXPECT_EQ(scene_1::countItems, 1);
}

TEST_F(Lab, ReenteringFromAnActivityOpensTheActivitiesWithTheColourKeptAndEveryPourReset) {
  GameObject& panel1 = world().createObject("panel1");
  GameObject& panel2 = world().createObject("panel2");
  // Starts hidden, so that finding it active later proves the controller opened it.
  panel2.setActive(false);
  scene_1::clrVal = 5;
  scene_1::doGlue = scene_1::doWater = scene_1::goBalon = false;
  scene_1::countItems = 4;
  scene_1::glueVal = 100;
  scene_1::balonVal = 150;
  // Set to 1, this makes a starting controller open on the activities; the fixture's own
  // controller has already started with 0.
  home_script::activeBtns = 1;
  GameObject& again = world().createObject("Scene1 again");
  scene_1* next = again.addComponent<scene_1>();
  // The panels must be assigned before the frame below, in which the new controller starts and
  // switches them.
  next->panel1 = Ref<GameObject>(&panel1);
  next->panel2 = Ref<GameObject>(&panel2);
  frame();
  EXPECT_EQ(scene_1::clrVal, 5);
  EXPECT_TRUE(scene_1::doGlue && scene_1::doWater && scene_1::goBalon && scene_1::gofoam);
  EXPECT_EQ(scene_1::countItems, 0);
  EXPECT_EQ(scene_1::glueVal, 0);
  EXPECT_EQ(scene_1::pasteVal, 100);
  EXPECT_EQ(scene_1::balonVal, 0);
  EXPECT_TRUE(panel2.activeSelf());
  EXPECT_FALSE(panel1.activeSelf());
}

// The lab's clips all go through the sound manager's one effects source.
TEST_F(Lab, TheSprayLastsWhileHeldAndAPourNeitherCutsASnipNorIsStoppedByAnother) {
  lab->play_foam();
  frame(150);  // 2.5 s, longer than the 2 s clip
  EXPECT_TRUE(lab::soundPlaying(lab::clip::kFoam)) << "the spray stopped while its button was held";
  lab->stop_foam();
  EXPECT_FALSE(lab::soundPlaying(lab::clip::kFoam));
  frame(150);
  EXPECT_FALSE(lab::soundPlaying(lab::clip::kFoam)) << "the spray came back after its button was let go";

  lab::playSound(lab::clip::kSnip);
  lab::stopSound(lab::clip::kPour);  // a pour ending elsewhere leaves the snip alone
  // Asking for the pour while the snip still sounds must not take over the shared source; the same
  // request succeeds once the snip has ended.
  lab::keepPlaying(lab::clip::kPour);
  EXPECT_TRUE(lab::soundPlaying(lab::clip::kSnip));
  // About 2.2 s, just over the 2 s length of the test clips.
  frame(130);  // the snip is over
  lab::keepPlaying(lab::clip::kPour);
  EXPECT_TRUE(lab::soundPlaying(lab::clip::kPour));
}

TEST_F(Lab, AColourOutsideTheListsUsesTheFirstWithOneWarningEach) {
  GameObject& camera_object = camera->gameObject();
  camera_object.setName("Main Camera");
  TexturePainter* painter = camera_object.addComponent<TexturePainter>();
  for (size_t i = 0; i < 12; ++i) lab->clrmat.push_back(SlimePalette::material(i));
  // Four different reds, so the brush colour tells which index was used.
  lab->mycolors = {Color{0.1f, 0, 0}, Color{0.2f, 0, 0}, Color{0.3f, 0, 0}, Color{0.4f, 0, 0}};
  GameObject& bag = skinned("color_fill");
  lab->clrObj = Ref<GameObject>(&bag);

  lab->selectClr(3);
  EXPECT_EQ(painter->brushColor, lab->mycolors[3]) << "the brush takes mycolors[clrVal]";
  // The same choice indexes the two lists differently: 3 gives mycolors[3] but clrmat[2], because
  // the materials count from one.
  EXPECT_EQ(bag.getComponent<SkinnedMeshRenderer>()->sharedMaterial(), lab->clrmat[2]);

  LogCapture log;
  // 40 is past both the 4 colours and the 12 materials, so each list falls back to its first entry
  // and warns.
  lab->selectClr(40);
  scene_1::itemVal = 3;
  scene_1::glueVal = 70;
  scene_1::play_it = true;
  frame(5);  // the colour layer asks for the material every pouring frame
  // One warning for each list, even though five pouring frames asked for the material again.
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 2u);
  EXPECT_EQ(painter->brushColor, lab->mycolors[0]);
  EXPECT_EQ(bag.getComponent<SkinnedMeshRenderer>()->sharedMaterial(), lab->clrmat[0]);
}

// A pair of scissors resting three units from the origin, clear of anything a test places there.
// The bag's handle and the indicator start hidden, so seeing them active means a cut has run to
// its end.
class Scissors : public Lab {
 protected:
  Scissors() {
    GameObject& lab_object = *world().find("Scene1");
    (void)lab_object;
    indicator = &world().createObject("ind");
    indicator->setActive(false);
    lab->ind = Ref<GameObject>(indicator);
    bagHandle = &world().createObject("glue_drag");
    bagHandle->setActive(false);
    scissors = &box("scissor_glue", {3, 0, 0}, {0.6f, 0.4f, 1});
    // A trigger on a kinematic body reports touches without being pushed by what it meets, so a
    // test can place it by hand.
    scissors->getComponent<BoxCollider>()->setTrigger(true);
    body(*scissors).setKinematic(true);
    scissors->addComponent<drag_1>()->old_pos = {3, 0, 0};
    scissors->addComponent<hit_glue>()->glueBtn = Ref<GameObject>(bagHandle);
    frame();
  }
  // Jumps to the point, then runs 0.1 s of physics so the overlap is noticed. That 0.1 s counts
  // towards the delays checked afterwards.
  void moveScissorsTo(Vec3 at) {
    scissors->transform().setPosition(at);
    runSeconds(0.1);
  }
  GameObject* indicator = nullptr;
  GameObject* bagHandle = nullptr;
  GameObject* scissors = nullptr;
};

TEST_F(Scissors, TouchingAnythingButABagDoesNothing) {
  box("table", {0, -2, 0}, {4, 1, 1});
  // The table's top is at -1.5 and the scissors reach from -1.8 to -1.4, so they do overlap it.
  moveScissorsTo({0, -1.6f, 0});
  // Longer than a whole cut takes, so a delayed reaction would show too.
  runSeconds(2);
  EXPECT_NE(scissors->getComponent<drag_1>(), nullptr) << "still draggable";
  EXPECT_TRUE(scissors->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(bagHandle->activeSelf());
}

TEST_F(Scissors, CuttingABagDropsItsTipAndShowsItsHandle) {
  GameObject& bag = box("piping_glue", {0, 0, 0}, {1, 1.6f, 1});
  GameObject& tip = box("pCone1", {0, -0.9f, 0}, {0.2f, 0.2f, 0.2f});
  tip.transform().setParent(&bag.transform());
  GameObject& snip = world().createObject("Scissor_anim");
  Animator* blades = snip.addComponent<Animator>();
  blades->setEnabled(false);
  // Overlaps the bag's lower right side but not the tip, which hangs below it from -0.8 to -1.0.
  moveScissorsTo({0.5f, -0.5f, 0});
  // The drag and both colliders go at the touch, so the scissors can neither be pulled away nor
  // cut the bag twice.
  EXPECT_EQ(scissors->getComponent<drag_1>(), nullptr);
  EXPECT_FALSE(bag.getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(scissors->getComponent<BoxCollider>()->enabled());
  // With the 0.1 s of the move this makes 0.7 s, just before the blades start; the next wait
  // brings it to 0.9 s.
  runSeconds(0.6);
  EXPECT_FALSE(blades->enabled());
  runSeconds(0.2);
  EXPECT_TRUE(blades->enabled()) << "the blades snip 0.8 s after the touch";
  runSeconds(0.3);
  EXPECT_FALSE(bagHandle->activeSelf()) << "the snip takes 1.2 s";
  runSeconds(0.2);
  EXPECT_TRUE(bagHandle->activeSelf());
  EXPECT_TRUE(indicator->activeSelf());
  ASSERT_NE(tip.getComponent<Rigidbody>(), nullptr);
  // The reference turns false once the object is destroyed, so the last check need not touch tip
  // itself.
  const Ref<GameObject> fallen(&tip);
  runSeconds(1.0);
  EXPECT_TRUE(fallen);
  EXPECT_LT(tip.transform().position().y, -0.95f) << "it falls";
  runSeconds(1.1);
  EXPECT_FALSE(fallen) << "removed 2 s after it started to fall";
}

}  // namespace
