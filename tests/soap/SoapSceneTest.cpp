// The knife blade's counting, the soap's layers, and the soap scene's choices on a small fixture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../slime_body/SlimeWorld.h"
#include "../support/ExpectNear.h"
#include "../support/LogCapture.h"
#include "lab/scene_1.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/gesture/FingerDragTranslate.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "soap/ChipsBreak.h"
#include "soap/SlimeSoapScene.h"
#include "soap/SoapController.h"
#include "soap/SoapTriggerCheck.h"

using namespace platform;
using testing_support::expectNear;
using testing_support::LogCapture;

namespace {

// Handlers are called directly with real colliders, so the tests choose exactly which slice the
// blade meets and when, without moving the knife through them.
class KnifeTest : public SlimeWorld {
 protected:
  KnifeTest() {
    soap = &world().createObject("Soap");
    controller = soap->addComponent<SoapController>();
    block = &world().createObject("SoapBlock");
    block->transform().setParent(&soap->transform(), false);
    controller->Soap = block;
    // Two positions serve three layers, since the first layer already lies under the knife and
    // finishing the last one moves nothing.
    controller->SoapLayerPoistion = {{0, 0, -1}, {0, 0, -2}};
    knife = &world().createObject("Knife");
    // Placed before the first frame, because this is the place the knife is later expected to
    // return to.
    knife->transform().setPosition({-4, 0, 0});
    drag = knife->addComponent<FingerDragTranslate>();
    GameObject& blade = world().createObject("Blade");
    blade.transform().setParent(&knife->transform(), false);
    check = blade.addComponent<SoapTriggerCheck>();
    // When a layer is finished the blade reaches the soap through this receiver and message name,
    // not through a typed pointer, so the name must match what the controller answers to.
    check->Receiver = soap;
    check->message = "ChangePosition";
    check->NumberOfLayers = 2;
    // There is one entry more than NumberOfLayers: indexes 0 and 1 hold the thresholds that bring
    // on a new layer, and index 2 holds the one that ends the cutting.
    check->cuttingValue = {2, 2, 2};
    frame();
  }
  // Starts kinematic and tagged Breakable so that a cut shows in both: the blade lets the body
  // loose and changes the tag to Player, after which the slice is no longer one to count.
  Collider& slice() {
    GameObject& s = box("Slice", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(s).setKinematic(true);
    s.setTag("Breakable");
    return *s.getComponent<Collider>();
  }

  GameObject* soap = nullptr;
  GameObject* block = nullptr;
  GameObject* knife = nullptr;
  SoapController* controller = nullptr;
  FingerDragTranslate* drag = nullptr;
  SoapTriggerCheck* check = nullptr;
  LogCapture log;
};

// Seven slices at two a layer: 1 and 2 finish the first layer, 3 and 4 the second, 5 and 6 the
// last, and 7 finishes it again. That gives seven "Break" lines, two position requests and two
// "soap Cutted".
TEST_F(KnifeTest, EachLayerMovesTheSoapOnAndPutsTheKnifeBackAndTheLastOneFinishesEveryTime) {
  EXPECT_EQ(check->lmt.get(), drag) << "the blade found its knife's drag";
  // The board has no Breakable tag, so it slows the knife but must leave the count alone.
  Collider& board = *box("Board", {0, -2, 0}).getComponent<Collider>();
  check->onTriggerEnter(board);
  EXPECT_FLOAT_EQ(drag->Sensitivity, 0.5f) << "slowed inside anything";
  EXPECT_EQ(check->countValue, 0) << "only slices count";

  Collider& first = slice();
  // The knife is moved away from its start first; otherwise its being at -4 after the layer would
  // prove nothing.
  knife->transform().setPosition({3, 0, 0});
  check->onTriggerEnter(first);
  EXPECT_EQ(first.gameObject().tag(), "Player");
  EXPECT_FALSE(first.gameObject().getComponent<Rigidbody>()->isKinematic());
  EXPECT_FLOAT_EQ(drag->Sensitivity, 0.5f) << "still inside the board";
  check->onTriggerEnter(slice());
  EXPECT_EQ(check->layerNumber, 1);
  EXPECT_EQ(check->countValue, 0);
  EXPECT_EQ(knife->transform().localPosition(), (Vec3{-4, 0, 0})) << "back to where it started";
  // The block slides to its new place over time, so the frames have to run before its position is
  // checked.
  framesOf(1.2, 1.0 / 60);
  EXPECT_NEAR(block->transform().localPosition().z, -1, 1e-4f) << "the next layer under the knife";

  check->onTriggerEnter(slice());
  check->onTriggerEnter(slice());
  EXPECT_EQ(check->layerNumber, 2);
  // From here layerNumber is 2, so the threshold comes from cuttingValue[2]. No further layer is
  // brought on, however many slices follow.
  check->onTriggerEnter(slice());
  check->onTriggerEnter(slice());  // the last layer's threshold, read at index NumberOfLayers
  check->onTriggerEnter(slice());  // and every slice after it
  const auto texts = log.texts(LogLevel::Info);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Change Position REquest"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "soap Cutted"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Break"), 7);
  // This one exit restores full speed, although the slices entered the blade and never left it.
  check->onTriggerExit(board);
  EXPECT_FLOAT_EQ(drag->Sensitivity, 1);
}

TEST_F(KnifeTest, AShortCuttingListIsAWarningNotACrash) {
  // The single entry covers just the first layer. The first slice reaches it and moves on to layer
  // 1; the second finds no entry at index 1, which gives one warning and leaves the layer as it
  // was.
  check->cuttingValue = {1};
  check->onTriggerEnter(slice());
  check->onTriggerEnter(slice());
  EXPECT_EQ(check->layerNumber, 1);
  EXPECT_EQ(warnings.size(), 1u);
}

// A soap scene's controller on an inactive host, so a fixture can wire it before it wakes.
class SoapSceneWorld : public SlimeWorld {
 protected:
  SoapSceneWorld() : host(world().createObject("SoapScene")) {
    host.setActive(false);
    scene = host.addComponent<SlimeSoapScene>();
  }
  // The controller reads its wiring as it wakes, so a derived fixture must set every field it
  // needs before calling this.
  void wake() {
    host.setActive(true);
    frame();
  }
  GameObject& host;
  SlimeSoapScene* scene = nullptr;
};

class SoapChoiceTest : public SoapSceneWorld {
 protected:
  // Child order is part of the fixture: under each soap, child 0 is the block, holding a layer
  // that holds a slice, and child 1 holds the two knives. The tests look things up by these
  // indexes, so the block must be parented before the knives.
  SoapChoiceTest() {
    std::string error;
    colours = {MaterialLibrary::find("Slime/Pink", error), MaterialLibrary::find("Slime/Sky", error)};
    scene->SoapsColorMaterail = colours;
    for (int i = 0; i < 2; ++i) {
      GameObject& soap = world().createObject("Soap" + std::to_string(i));
      auto* c = soap.addComponent<SoapController>();
      GameObject& soapBlock = world().createObject("Block");
      soapBlock.transform().setParent(&soap.transform(), false);
      GameObject& layer = world().createObject("Layer");
      layer.transform().setParent(&soapBlock.transform(), false);
      GameObject& slice = world().createObject("Slice");
      slice.transform().setParent(&layer.transform(), false);
      slice.addComponent<MeshRenderer>();
      c->Soap = &soapBlock;
      GameObject& knives = world().createObject("Knives");
      knives.transform().setParent(&soap.transform(), false);
      for (int k = 0; k < 2; ++k) {
        GameObject& knife = world().createObject("Knife");
        knife.transform().setParent(&knives.transform(), false);
        // The knives start hidden, so one found active later was chosen.
        knife.setActive(false);
      }
      scene->Soaps.emplace_back(&soap);
    }
    bar = &world().createObject("KnifeBar");
    scene->knifeBar = bar;
    GameObject& roll = world().createObject("Roll");
    GameObject& curl = world().createObject("Curl");
    curl.transform().setParent(&roll.transform(), false);
    curl.addComponent<MeshRenderer>();
    // The roll's recolouring goes through ChipsBreak, which passes the material on to the
    // children, so the curl is what shows it.
    roll.addComponent<ChipsBreak>();
    scene->rollsSoap.emplace_back(&roll);
    rollCurl = &curl;
    // Waking comes last, once the soaps, colours, bar and rolls are all in place.
    wake();
  }
  // Follows child 0 three times, from soap to block to layer to slice. The index is not checked,
  // so it must be 0 or 1 here.
  Renderer* sliceOf(int soap) const {
    return scene->Soaps[static_cast<size_t>(soap)]->transform().child(0)->child(0)->child(0)->gameObject().getComponent<Renderer>();
  }

  std::vector<MaterialRef> colours;
  GameObject* bar = nullptr;
  GameObject* rollCurl = nullptr;
};

// The fixture leaves the corn colours empty, so waking alone produces this warning. Other tests on
// this fixture must compare against a count taken beforehand and not against zero.
TEST_F(SoapChoiceTest, NoCornColoursIsOneWarning) {
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SoapChoiceTest, ChoicesInAnyOrderColourTheChosenSoapAndCarryTheColourOn) {
  scene->SelectSoap(0);
  scene->SelectSoap(1);  // changed its mind
  EXPECT_FALSE(scene->Soaps[0]->activeSelf());
  EXPECT_TRUE(scene->Soaps[1]->activeSelf());
  scene->SoapColorSelection(1);
  // The choice is also written to statics of scene_1, which stay set after this world is gone.
  // That is how the colour is carried on to another scene.
  EXPECT_EQ(scene_1::clrVal, 1);
  EXPECT_EQ(scene_1::nameColor, "Magnatic");
  EXPECT_EQ(sliceOf(1)->sharedMaterial(), colours[1]);
  EXPECT_NE(sliceOf(0)->sharedMaterial(), colours[1]) << "only the chosen soap";
  EXPECT_EQ(rollCurl->getComponent<Renderer>()->sharedMaterial(), colours[1]);
  const size_t before = warnings.size();
  // Two colours make 0 and 1 the valid indexes, so 5 is out of range. The slice must keep colour
  // 1, and the warning count must rise by exactly one.
  scene->SoapColorSelection(5);  // no such colour: kept as it was, with a warning
  EXPECT_EQ(sliceOf(1)->sharedMaterial(), colours[1]);
  EXPECT_EQ(warnings.size(), before + 1);
  scene->KnifeSelection(1);
  // Choosing the same knife twice must leave it showing, so a selection may not work as a toggle.
  scene->KnifeSelection(1);
  EXPECT_TRUE(scene->Soaps[1]->transform().child(1)->child(1)->gameObject().activeSelf());
  EXPECT_FALSE(bar->activeSelf());
}

// The soap view's poses belong to the controller: a scene holding other values (as one laid out
// for another view might) still gets the camera low and right of the bowl, the bowl leaning
// towards it, and the side view for the borax.
class SoapViewTest : public SoapSceneWorld {
 protected:
  // Every pose is given a value different from the controller's own before waking, so a field left
  // untouched would show up as a mismatch.
  SoapViewTest() {
    scene->camRotation = {63, 0, 0};
    scene->camPosition = {3.46f, 11.3f, -17.9f};
    scene->bowlRotation = {0, 0, 0};
    scene->bowlScaling = {1, 1, 1};
    scene->localCamPosition = {0, 0, 0};
    bowl = &world().createObject("Bowl");
    scene->Bowl = bowl;
    borax = &world().createObject("BoraxModle");
    scene->BoraxModle = borax;
    wake();
  }
  // Where forward and up point settles a rotation completely, so checking these two axes is
  // enough.
  void expectRotation(const GameObject& g, Vec3 euler) {
    // Compared by where the axes point: the same rotation has more than one set of angles.
    expectNear(g.transform().forward(), Quat::euler(euler) * Vec3::forward(), 1e-3f);
    expectNear(g.transform().up(), Quat::euler(euler) * Vec3::up(), 1e-3f);
  }

  GameObject* bowl = nullptr;
  GameObject* borax = nullptr;
};

// Waking alone has to replace the values: no view change has been asked for when these fields are
// read.
TEST_F(SoapViewTest, ThePosesAreTheControllersOwnWhateverTheSceneHolds) {
  expectNear(scene->camRotation, {-16.44f, -14, 4}, 1e-4f);
  expectNear(scene->camPosition, {8.9f, -3.97f, -25.53f}, 1e-4f);
  expectNear(scene->bowlRotation, {-31, 0, 0}, 1e-4f);
  expectNear(scene->bowlScaling, {0.78f, 0.68f, 1}, 1e-4f);
  expectNear(scene->localCameraRotaitonValue, {15, 0, 0}, 1e-4f);
  expectNear(scene->localCamPosition, {3.46f, 11.18f, -28.81f}, 1e-4f);
}

TEST_F(SoapViewTest, TheSoapViewMovesTheCameraAndLeansTheBowlThenTheRollsPutThemBack) {
  scene->ChangeForSoap();
  EXPECT_FALSE(borax->activeSelf()) << "the borax left over is mixed in, not spilt as the bowl leans";
  // The camera and bowl move over time, so 2.2 seconds of frames run before the end poses are
  // compared.
  framesOf(2.2, 1.0 / 60);
  const GameObject& cam = camera->gameObject();
  expectNear(cam.transform().position(), {8.9f, -3.97f, -25.53f}, 1e-3f);
  expectRotation(cam, {-16.44f, -14, 4});
  EXPECT_NEAR(camera->fieldOfView(), 43, 1e-3f);
  expectNear(bowl->transform().localScale(), {0.78f, 0.68f, 1}, 1e-4f);
  expectRotation(*bowl, {-31, 0, 0});

  // Called straight after the soap view with no chips broken, so this checks just the way back:
  // camera above the bowl again, the wider field of view, and the bowl upright at full scale.
  scene->ChipsToRollsMove();
  framesOf(2.2, 1.0 / 60);
  expectNear(cam.transform().position(), {3.46f, 16.46f, -6}, 1e-3f);
  expectRotation(cam, {75, 0, 0});
  EXPECT_NEAR(camera->fieldOfView(), 53, 1e-3f);
  expectNear(bowl->transform().localScale(), {1, 1, 1}, 1e-4f);
  expectRotation(*bowl, {0, 0, 0});
}

}  // namespace
