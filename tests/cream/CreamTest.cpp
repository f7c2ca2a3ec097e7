// Piping along the spline, the piping counter, the target layouts and cream pressing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../slime_body/SlimeWorld.h"
#include "../support/LogCapture.h"
#include "cream/CreamCompletionCheck.h"
#include "cream/CreamRiple.h"
#include "cream/CreateCream.h"
#include "cream/ShapeCreator.h"
#include "cream/SplineTester.h"
#include "platform/core/World.h"
#include "platform/gesture/FingerDragTranslate.h"
#include "platform/gesture/FingerTap.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/spline/Spline.h"
#include "platform/ui/Image.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// Adds a renderer to the object and gives it the named library mesh. The error text is dropped, so
// a failed lookup is not reported here.
SkinnedMeshRenderer& skinnedMesh(GameObject& g, const std::string& mesh) {
  auto* skin = g.addComponent<SkinnedMeshRenderer>();
  std::string error;
  skin->setMesh(MeshLibrary::find(mesh, error), mesh);
  return *skin;
}

class PipingTest : public SlimeWorld {
 protected:
  // The cake is centred at y = -1 and is 1 high, so its top lies at -0.5, where the spline's first
  // point is placed. The tip hangs above it at y = 3 as a child of the bag. The tester's
  // references are all set before the first frame runs.
  PipingTest() {
    box("Cake", {0, -1, 0}, {6, 1, 6});
    sound = &soundObject("CreamingSound");
    GameObject& line = world().createObject("CreamLine");
    spline = line.addComponent<Spline>();
    spline->setPoint(0, Spline::makePoint({0, -0.5f, 0}));  // the line's first point, as a scene places it
    GameObject& bag = world().createObject("PipingBag");
    tip = &world().createObject("Tip");
    tip->transform().setParent(&bag.transform());
    tip->transform().setPosition({0, 3, 0});
    GameObject& blob = world().createObject("NozzleCream");
    squeeze = &skinnedMesh(blob, "NozzleCream");
    tester = bag.addComponent<SplineTester>();
    tester->spComputer = &line;
    tester->StartingPoint = tip;
    tester->BlendParticleLayer = &blob;
    frame();
  }

  Spline* spline = nullptr;
  GameObject* tip = nullptr;
  SkinnedMeshRenderer* squeeze = nullptr;
  SplineTester* tester = nullptr;
  AudioSource* sound = nullptr;
};

TEST_F(PipingTest, HoldingAddsAPointPerFrameWhileTheShapeSqueezesAndReleasingRelaxesIt) {
  // Holding adds 20 a frame and stops at 100. Releasing takes off 30 a frame and stops once the
  // value is below zero, so 10 becomes -20 and stays there.
  const std::vector<float> pressed{20, 40, 60, 80, 100, 100};
  const std::vector<float> released{70, 40, 10, -20, -20};
  pressAt({0, 0, 0});
  for (size_t i = 0; i < pressed.size(); ++i) {
    frame();
    EXPECT_FLOAT_EQ(tester->blendValue, pressed[i]) << "pressed frame " << i;
  }
  EXPECT_TRUE(sound->isPlaying());
  // The scene's first point plus six held frames makes 7.
  EXPECT_EQ(spline->pointCount(), 7) << "one point per frame, all at the same place while the nozzle is still";
  EXPECT_EQ(tester->pointIndex, 7);
  const auto points = spline->getPoints();
  EXPECT_NEAR(points.back().position.y, -0.5f, 1e-4f) << "on the cake's top, straight under the tip";
  EXPECT_FLOAT_EQ(points.back().size, 1);
  EXPECT_EQ(spline->type, SplineType::BSpline);
  release();
  for (size_t i = 0; i < released.size(); ++i) {
    frame();
    EXPECT_FLOAT_EQ(tester->blendValue, released[i]) << "released frame " << i;
  }
  EXPECT_TRUE(sound->isPaused());
  EXPECT_EQ(spline->pointCount(), 7) << "the release frame pipes no more";
  // blendValue is -20 at this point, while the weight read back from the mesh is 0.
  EXPECT_FLOAT_EQ(squeeze->getBlendShapeWeight(0), 0) << "the mesh keeps weights within 0..100";

  // A second stroke carries on the same line.
  tip->transform().setPosition({1, 3, 0});
  pressAt({0, 0, 0});
  frame();
  EXPECT_EQ(spline->pointCount(), 8);
  // The press is still at x = 0, so the new point's x = 1 comes from the tip and not from the
  // finger.
  EXPECT_NEAR(spline->getPoints().back().position.x, 1, 1e-4f);
}

TEST_F(PipingTest, NothingBelowTheNozzleAddsNothingAndAfterCompleteCreamNothingMoves) {
  // The cake reaches only to x = 3, so nothing lies under a tip at 50, although the finger presses
  // over the cake.
  tip->transform().setPosition({50, 3, 0});
  pressAt({0, 0, 0});
  frame(3);
  EXPECT_EQ(tester->pointIndex, 1);
  EXPECT_EQ(spline->pointCount(), 1);
  release();
  // Idle frames separate the two strokes.
  frame(10);

  tip->transform().setPosition({0, 3, 0});
  pressAt({0, 0, 0});
  frame(2);
  release();
  frame();
  // The first point plus two held frames. The release frame adds none.
  ASSERT_EQ(spline->pointCount(), 3);
  tester->CompleteCream();
  for (const SplinePoint& p : spline->getPoints()) EXPECT_FLOAT_EQ(p.size, 0);
  // Taken after CompleteCream, so the comparison at the end covers just the later press. The sound
  // is stopped by hand for the same reason: if it plays afterwards, that press started it.
  const float shape = tester->blendValue;
  sound->stop();
  pressAt({0, 0, 0});
  frame(3);
  EXPECT_EQ(spline->pointCount(), 3);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_FLOAT_EQ(tester->blendValue, shape);
}

class CompletionTest : public SlimeWorld {
 protected:
  // Gives the check a bar that starts empty and a bag object carrying a SplineTester, then runs a
  // frame so that the component is set up before a test calls its handlers directly.
  CompletionTest() {
    GameObject& bar = world().createObject("FillBar");
    fill = bar.addComponent<ui::Image>();
    fill->fillAmount = 0;
    bag = &world().createObject("PipingBag");
    bag->addComponent<SplineTester>();
    GameObject& nozzle = world().createObject("Nozzle");
    check = nozzle.addComponent<CreamCompletionCheck>();
    check->FillBar = &bar;
    // The key is made from this fixture and the address of changed(), which has an empty body and
    // serves as an identity for removal. The lambda does the counting.
    SplineTester::CameraChange.add(HandlerKey::of(this, &CompletionTest::changed), [this] { ++cameraChanges; });
    frame();
  }
  // CameraChange is static and outlives the fixture. Without the removal, its handler would keep a
  // dangling pointer to this object.
  ~CompletionTest() override { SplineTester::CameraChange.remove(HandlerKey::of(this, &CompletionTest::changed)); }
  void changed() {}
  GameObject& target(const std::string& name, const std::string& tag = "Untagged") {
    GameObject& t = box(name, {0, 0, 0});
    t.setTag(tag);
    return t;
  }

  ui::Image* fill = nullptr;
  GameObject* bag = nullptr;
  CreamCompletionCheck* check = nullptr;
  int cameraChanges = 0;
  LogCapture log;
};

// The first four cases go through the trigger handler and the last four through the collision
// handler. An excluded object must leave the count at 0 and stay active, yet both handlers still
// write their log line.
TEST_F(CompletionTest, ExcludedNamesAndTagsNeitherCountNorHide) {
  struct Case {
    const char* name;
    const char* tag;
    bool byTrigger;
  };
  for (Case c : {Case{"hert ice cream", "Untagged", true}, Case{"heart plan", "Untagged", true},
                 Case{"MoveObj", "Untagged", true}, Case{"Piece", "CreamLayer", true},
                 Case{"Background", "Untagged", false}, Case{"Plane (1)", "Untagged", false},
                 Case{"Bowl", "Untagged", false}, Case{"Piece", "Finish", false}}) {
    GameObject& t = target(c.name, c.tag);
    if (c.byTrigger) {
      check->onTriggerEnter(*t.getComponent<Collider>());
    } else {
      // The collision is built by hand with just its collider filled in.
      Collision hit;
      hit.collider = t.getComponent<Collider>();
      check->onCollisionEnter(hit);
    }
    EXPECT_EQ(check->hitCount, 0) << c.name << " / " << c.tag;
    EXPECT_TRUE(t.activeSelf()) << c.name << " / " << c.tag;
  }
  EXPECT_TRUE(log.has(LogLevel::Info, "Hit Collid "));
  EXPECT_TRUE(log.has(LogLevel::Info, "Hit Collid collision"));
}

TEST_F(CompletionTest, TheFortiethTargetFillsTheBarExactlyAndPutsTheBagAway) {
  for (int i = 1; i <= 40; ++i) {
    GameObject& t = target("Target");
    // Odd targets arrive as triggers and even ones as collisions, so the test also shows that both
    // handlers feed the same count.
    if (i % 2)
      check->onTriggerEnter(*t.getComponent<Collider>());
    else {
      Collision hit;
      hit.collider = t.getComponent<Collider>();
      check->onCollisionEnter(hit);
    }
    EXPECT_FALSE(t.activeSelf()) << "each target counts once";
    // Before the last target the bar shows i / 40, for example 0.25 after ten. The bag goes away
    // with the fortieth, so that one is checked after the loop.
    if (i < 40) {
      EXPECT_FLOAT_EQ(fill->fillAmount, static_cast<float>(i) / 40);
      EXPECT_TRUE(bag->activeSelf());
    }
  }
  // An exact comparison, unlike the tolerant ones above: the full bar must be 1 with no rounding
  // error left.
  EXPECT_EQ(fill->fillAmount, 1.0f);
  EXPECT_FALSE(bag->activeSelf());
  EXPECT_EQ(cameraChanges, 1);
  EXPECT_TRUE(log.has(LogLevel::Info, "StopCreaming"));
  EXPECT_TRUE(log.has(LogLevel::Info, "Off Piping Bag"));
}

class ShapeTest : public SlimeWorld {};

TEST_F(ShapeTest, GridAndRingLayouts) {
  // The expected count is width * height for the grid plus pieceCount for the ring, so 3 x 2 with
  // 5 pieces gives 11. A zero width or height yields no grid pieces.
  struct Case {
    bool grid, ring;
    int width, height, pieces;
    size_t expected;
  };
  for (Case c : {Case{true, false, 10, 4, 0, 40}, Case{false, true, 10, 4, 8, 8}, Case{true, true, 3, 2, 5, 11},
                 Case{true, true, 0, 4, 0, 0}, Case{true, false, 10, 0, 0, 0}}) {
    GameObject& holder = world().createObject("Creator");
    holder.transform().setPosition({5, 1, 0});
    // Kept inactive while the fields are filled in, so the creator builds its pieces from the
    // finished settings once it is activated.
    holder.setActive(false);
    auto* creator = holder.addComponent<ShapeCreator>();
    creator->isCreateBlock = c.grid;
    creator->isCreateCircle = c.ring;
    creator->width = c.width;
    creator->height = c.height;
    creator->pieceCount = c.pieces;
    creator->radius = 2;
    creator->block.name = "PipingTarget";
    creator->CirclePrefab.name = "PipingTarget";
    holder.setActive(true);
    frame();
    ASSERT_EQ(static_cast<size_t>(holder.transform().childCount()), c.expected);
    // Grid pieces come first among the children and ring pieces follow, so this count is where the
    // second kind of check takes over.
    int gridPieces = c.grid ? c.width * c.height : 0;
    for (int i = 0; i < holder.transform().childCount(); ++i) {
      const Transform* piece = holder.transform().child(i);
      if (i < gridPieces) {
        // Grid positions are in world space and ignore the holder's place at {5, 1, 0}. With a
        // width of 3, piece 4 stands at x = 1, y = 1.
        const Vec3 expectedAt{static_cast<float>(i % c.width), static_cast<float>(i / c.width), 0};
        EXPECT_NEAR(distance(piece->position(), expectedAt), 0, 1e-4f) << "grid piece " << i;
      } else {
        // The ring, unlike the grid, is centred on the holder.
        const Vec3 out = piece->position() - Vec3{5, 1, 0};
        EXPECT_NEAR(out.length(), 2, 1e-4f) << "ring piece " << i;
        EXPECT_NEAR(out.y, 0, 1e-4f) << "a horizontal ring";
        // The radius is 2, so out / 2 has length 1 and a dot product of 1 means the piece faces
        // straight away from the centre.
        EXPECT_NEAR(dot(piece->forward(), out / 2), 1, 1e-4f) << "facing outwards";
      }
    }
    // Each case starts with a fresh holder, and the frame lets the removal finish first.
    world().destroy(holder);
    frame();
  }
}

class PressTest : public SlimeWorld {
 protected:
  // Sets up a slime ball of radius 2 at the origin and a tool carrying both finger gestures. The
  // presser gets its tool and prefab name before the first frame.
  PressTest() {
    slime = &sphere("Slime", {0, 0, 0}, 2);
    squish = &soundObject("slime_s");
    tool = &world().createObject("Stainer");
    drag = tool->addComponent<FingerDragTranslate>();
    tap = tool->addComponent<FingerTap>();
    presser = world().createObject("Cream").addComponent<CreateCream>();
    presser->Stainer = tool;
    presser->prefab.name = "CreamBlob";
    frame();
  }
  // The blob is the tool's first child. The result is null when the tool has no children, which
  // the tests use to tell that nothing was placed.
  CreamRiple* blob() const {
    Transform* child = tool->transform().childCount() ? tool->transform().child(0) : nullptr;
    return child ? child->gameObject().getComponent<CreamRiple>() : nullptr;
  }

  GameObject* slime = nullptr;
  GameObject* tool = nullptr;
  AudioSource* squish = nullptr;
  FingerDragTranslate* drag = nullptr;
  FingerTap* tap = nullptr;
  CreateCream* presser = nullptr;
};

TEST_F(PressTest, ATapPlacesTheToolWithABlobAndATapWhileOneIsThereMovesNothing) {
  // This point is more than 6 units from the centre of a ball of radius 2, so the tap misses it.
  pressAt({5, 4, 0});  // nothing there
  frame();
  EXPECT_EQ(tool->transform().childCount(), 0);
  EXPECT_FALSE(squish->isPlaying()) << "a tap on nothing does not even sound";
  release();
  frame();

  pressAt({0.5f, 0.5f, 0});
  frame();
  ASSERT_NE(blob(), nullptr);
  EXPECT_TRUE(blob()->ispress);
  const Vec3 placed = tool->transform().localPosition();
  EXPECT_NEAR(placed.x, 0.5f, 0.05f);
  // Measured relative to the tool, because the blob is its child.
  EXPECT_NEAR(blob()->transform().localPosition().y, CreateCream::kBlobDrop, 1e-6f);
  EXPECT_TRUE(squish->isPlaying());
  release();
  frame();
  EXPECT_FALSE(squish->isPlaying());

  // Still on the slime, about 1.1 from its centre, so the tool stays put because of the blob
  // already there and not because the tap missed.
  pressAt({-1, -0.5f, 0});
  frame();
  EXPECT_EQ(tool->transform().childCount(), 1);
  EXPECT_EQ(tool->transform().localPosition(), placed);
  EXPECT_TRUE(squish->isPlaying()) << "the squish still starts";
}

// The value falls towards 0 while the press is held and stands still while it is lifted, so a
// later press goes on from where the first one ended.
TEST_F(PressTest, HoldingSquashesFlatInFiftyFramesTheReleaseFrameNeverSquashesThenTheBlobGoes) {
  pressAt({0, 0, 0});
  frame();  // the blob arrives
  CreamRiple* riple = blob();
  ASSERT_NE(riple, nullptr);
  frame(10);
  const int afterTen = riple->value;
  EXPECT_LT(afterTen, 100);
  release();
  frame();
  EXPECT_EQ(riple->value, afterTen) << "the release frame leaves it";
  EXPECT_FALSE(riple->ispress);
  frame(5);
  EXPECT_EQ(riple->value, afterTen) << "lifting pauses the press";
  pressAt({0, 0, 0});
  while (riple->value > 0) frame();
  for (const auto& mesh : riple->creamMeshRendere)
    if (mesh) {
      EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 0);
    }
  // Completion is noticed on the frame after the value reaches 0, not on the frame that brings it
  // there.
  EXPECT_FALSE(riple->isCompletePress);
  frame();
  EXPECT_TRUE(riple->isCompletePress);
  // The Ref turns false once its object is destroyed, so it can still be asked after the raw riple
  // pointer has become invalid.
  Ref<GameObject> gone(&riple->gameObject());
  release();
  framesOf(2.5, 1.0 / 60);
  EXPECT_FALSE(gone) << "removed two seconds after it was flat";
  EXPECT_NEAR(tool->transform().localPosition().y, CreateCream::kToolUpY, 1e-4f);
  pressAt({0.2f, 0.2f, 0});
  frame();
  EXPECT_NE(blob(), nullptr) << "the next tap places a new blob";
}

TEST_F(PressTest, PressDownEffectStopsTheToolsGesturesAndLeavesABlob) {
  presser->PressDownEffect();
  // Gives the tool's movement time to finish before its height is read.
  framesOf(0.4, 1.0 / 60);
  EXPECT_FALSE(drag->enabled());
  EXPECT_FALSE(tap->enabled());
  EXPECT_NE(blob(), nullptr);
  EXPECT_NEAR(tool->transform().localPosition().y, CreateCream::kToolDownY, 1e-4f);
  presser->PressDownEffect();  // the second call lifts it
  framesOf(0.4, 1.0 / 60);
  EXPECT_NEAR(tool->transform().localPosition().y, CreateCream::kToolUpY, 1e-4f);
  EXPECT_FALSE(presser->play_S);
}

TEST_F(PressTest, AStampedBlobStandsFullWithItsRippleGatheredUntilTheFirstPress) {
  presser->PressDownEffect();
  framesOf(0.4, 1.0 / 60);
  CreamRiple* riple = blob();
  ASSERT_NE(riple, nullptr);
  EXPECT_FALSE(riple->ispress) << "nothing has pressed it yet";
  ASSERT_EQ(riple->creamMeshRendere.size(), 4u) << "three dollops and the ripple";
  // Weight 100 is the full, unpressed shape and 0 the flat one.
  for (const auto& mesh : riple->creamMeshRendere) {
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 100) << mesh->gameObject().name() << " shows unpressed";
  }
}

// Seen from the camera above it, the ripple shows its outside: an inside-out ring is drawn only
// where its unlit underside grazes into view.
TEST(CreamMeshes, TheRippleFacesUpAtTheCamera) {
  std::string error;
  const SharedMesh ring = MeshLibrary::find("CreamRipple", error);
  ASSERT_NE(ring, nullptr) << error;
  ASSERT_FALSE(ring->normals.empty());
  size_t facingDown = 0;
  // Adds 1 for each normal that fails. A purely horizontal normal, with y = 0, counts as failing
  // too.
  for (const Vec3& n : ring->normals) facingDown += n.y <= 0;
  EXPECT_EQ(facingDown, 0u) << "of " << ring->normals.size() << " normals";
}

TEST_F(PressTest, TheStampedBlobSitsOnTheSurfaceUnderTheToolNotInsideIt) {
  // The slime ball stands taller than the stamp goes down, so the blob must rise to its surface.
  struct Case {
    const char* where;
    float x;
    float surfaceY;  // NaN: nothing under the tool
  };
  // NaN never equals anything, itself included, so the marker is tested with isnan below.
  const float nothing = std::nanf("");
  const Case cases[] = {
      {"over the top of the slime", 0, 2},
      {"over its side", 1.2f, 1.6f},
      {"beside it, over nothing", 3, nothing},
  };
  for (const Case& c : cases) {
    // Each case starts from the raised height, with just x changed. The ball's surface is at
    // sqrt(4 - x * x), so x = 1.2 gives 1.6.
    tool->transform().setPosition({c.x, CreateCream::kToolUpY, 0});
    presser->PressDownEffect();
    framesOf(0.4, 1.0 / 60);
    ASSERT_NE(blob(), nullptr) << c.where;
    EXPECT_NEAR(tool->transform().localPosition().y, CreateCream::kToolDownY, 1e-4f) << c.where;
    // World position, since the surface height is a world value while the tool stops at the same
    // low height in every case.
    const Vec3 at = blob()->transform().position();
    EXPECT_NEAR(at.x, c.x, 1e-4f) << c.where;
    // Over nothing, the blob hangs at its usual drop from the lowered tool. Over the slime, the
    // same drop is measured from the surface instead.
    const float expectedY = std::isnan(c.surfaceY) ? CreateCream::kToolDownY + CreateCream::kBlobDrop
                                                   : c.surfaceY + CreateCream::kBlobDrop;
    EXPECT_NEAR(at.y, expectedY, 0.02f) << c.where;
    presser->PressDownEffect();  // lift, and clear the tool for the next place
    framesOf(0.4, 1.0 / 60);
    // Lifting leaves the blob on the tool, and blob() reads the first child, so the old one must
    // go before the next case.
    world().destroy(blob()->gameObject());
    frame();
  }
}

}  // namespace
