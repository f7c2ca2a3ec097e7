// The crunchy pieces: corn under the held pointer, chips that fall apart, balloons that burst,
// and the water layer that grows as particles land.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../slime_body/SlimeWorld.h"
#include "../support/LogCapture.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "soap/ChipsBreak.h"
#include "soap/CornRayCasting.h"
#include "soap/ParticleCollisionCheck.h"
#include "soap/PlayAnimation.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// The event under test is reached through the class and not through an object, so it outlives this
// fixture. The handler is therefore added in the constructor and taken off again in the
// destructor, and raised counts how often it ran.
class CornTest : public SlimeWorld {
 protected:
  CornTest() {
    corn = world().createObject("Corn").addComponent<CornRayCasting>();
    // The lambda does the counting. The key built from this object and the completed member is
    // just the handler's identity, which lets the destructor name the same handler again.
    CornRayCasting::CornCastComplete.add(HandlerKey::of(this, &CornTest::completed), [this] { ++raised; });
  }
  // The lambda captures this, so a handler left behind would write to a destroyed fixture when a
  // later test raises the event.
  ~CornTest() override { CornRayCasting::CornCastComplete.remove(HandlerKey::of(this, &CornTest::completed)); }
  // The body stays empty because only the method's address matters, as half of the handler key.
  // Adding and removing must both use it.
  void completed() {}

  // The tag is what makes a piece count as corn, and the renderer is what shows whether the piece
  // has vanished.
  GameObject& piece(const std::string& name, Vec3 at) {
    GameObject& p = sphere(name, at, 0.4f);
    p.setTag("Breakable");
    p.addComponent<MeshRenderer>();
    return p;
  }

  CornRayCasting* corn = nullptr;
  int raised = 0;
  LogCapture log;
};

// The pointer is pressed once and then dragged while held, meeting one new piece a frame, so
// countBreak must rise by exactly one each time round the loop.
TEST_F(CornTest, TheEightiethPieceRaisesTheEventAndTheEightyFirstRaisesItAgain) {
  std::vector<Vec3> spots;
  // The grid is 9 by 9 with a spacing of 1, from -4 to 4 both ways, filled row by row. Index 10,
  // for example, is row 1, column 1, at (-3, -3).
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) spots.push_back({-4.0f + col, -4.0f + row, 0});
  for (size_t i = 0; i < spots.size(); ++i) piece("Piece" + std::to_string(i), spots[i]);
  frame();
  pressAt(spots[0]);
  for (size_t i = 0; i < spots.size(); ++i) {
    moveTo(spots[i]);
    frame();
    const int crunched = static_cast<int>(i) + 1;
    ASSERT_EQ(corn->countBreak, crunched);
    // The expected count is 0 up to piece 79, 1 at piece 80 and 2 at piece 81. The event belongs
    // to every crunch from the eightieth on, so a listener must cope with being called more than
    // once.
    EXPECT_EQ(raised, std::max(0, crunched - 79)) << "after piece " << crunched;
  }
  EXPECT_EQ(log.texts(LogLevel::Info), (std::vector<std::string>{"Done", "Done"}));
}

// Both pieces share x and y and differ only in z, so a ray that passed the front piece would go on
// to the one behind. The count staying at 1 shows that the front collider still stops it after its
// renderer is off.
TEST_F(CornTest, ACrunchedPieceVanishesButItsColliderStillHidesThePieceBehindIt) {
  GameObject& front = piece("Front", {0, 0, 0});
  GameObject& behind = piece("Behind", {0, 0, 2});
  frame();
  pressAt({0, 0, 0});
  frame(30);  // half a second held still over the same place
  EXPECT_EQ(corn->countBreak, 1) << "only a Breakable piece counts, and only once";
  // The changed tag is what keeps a held pointer from counting the same piece on each of the 30
  // frames.
  EXPECT_EQ(front.tag(), "Finish");
  EXPECT_FALSE(front.getComponent<MeshRenderer>()->enabled()) << "it vanished after swelling";
  EXPECT_NEAR(front.transform().localScale().x, 1.3f, 1e-4f);
  EXPECT_EQ(behind.tag(), "Breakable");
  release();
  frame();
  EXPECT_EQ(corn->countBreak, 1) << "nothing is crunched while the pointer is up";
}

class ChipsTest : public SlimeWorld {
 protected:
  // The position is set after parenting, so x is measured from the chip and the fragment follows
  // wherever the chip is placed.
  GameObject& fragment(Transform& chip, float x) {
    GameObject& f = world().createObject("Fragment");
    std::string error;
    f.addComponent<MeshFilter>()->setSharedMesh(MeshLibrary::find("SoapChipPiece", error), "SoapChipPiece");
    f.addComponent<MeshRenderer>();
    f.transform().setParent(&chip, false);
    f.transform().setLocalPosition({x, 0, 0});
    return f;
  }
};

TEST_F(ChipsTest, BreakingLoosensTheFragmentsAndPushesOnlyWithinTwoOfTheBowlMiddle) {
  struct Case {
    float x;
    bool pushed;
  };
  // The chip sits at height 1, yet the cases fall on either side of 2 whether or not height is
  // counted: 1.5 gives about 1.80 and 2.5 gives about 2.69 with it.
  for (Case c : {Case{1.5f, true}, Case{2.5f, false}}) {
    GameObject& chip = world().createObject("Chip");
    chip.transform().setPosition({c.x, 1, 0});
    chip.addComponent<BoxCollider>()->setSize({0.9f, 0.3f, 0.9f});
    Rigidbody& body = *chip.addComponent<Rigidbody>();
    // Kinematic and without gravity, the chip holds still until Break, so any sideways speed found
    // later comes from the push.
    body.setKinematic(true);
    body.setUseGravity(false);
    for (float x : {-0.3f, 0.3f}) fragment(chip.transform(), x);
    auto* breaker = chip.addComponent<ChipsBreak>();
    runSteps(1);
    breaker->Break();
    runSteps(2);
    for (Transform* child : chip.transform().children()) {
      // The fixture gives the fragments neither a body nor a collider, so finding both here shows
      // that breaking added them.
      EXPECT_EQ(child->gameObject().tag(), "Player");
      EXPECT_NE(child->gameObject().getComponent<Rigidbody>(), nullptr);
      EXPECT_NE(child->gameObject().getComponent<BoxCollider>(), nullptr);
    }
    // The chip's own body is set loose in both cases; the distance decides just the push.
    EXPECT_FALSE(body.isKinematic());
    if (c.pushed)
      EXPECT_GT(body.velocity().x, 1e-3f) << "at " << c.x;
    else
      EXPECT_NEAR(body.velocity().x, 0, 1e-6f) << "at " << c.x;
    // Both cases share one world, so the first chip and its fragments must be gone, with a step
    // run, before the second is built.
    world().destroy(chip);
    runSteps(1);
  }
}

TEST_F(ChipsTest, RecolouringReachesEveryFragmentAndAnAbsentMaterialChangesNothing) {
  GameObject& chip = world().createObject("Chip");
  fragment(chip.transform(), 0);
  fragment(chip.transform(), 0.5f);
  auto* breaker = chip.addComponent<ChipsBreak>();
  std::string error;
  const MaterialRef pink = MaterialLibrary::find("Slime/Pink", error);
  breaker->ChangeColor(pink);
  // The null call comes second on purpose: pink surviving it shows that null is ignored and does
  // not clear the material.
  breaker->ChangeColor(nullptr);
  for (Transform* child : chip.transform().children())
    EXPECT_EQ(child->gameObject().getComponent<MeshRenderer>()->sharedMaterial(), pink);
}

class BalloonTest : public SlimeWorld {
 protected:
  // The skin and the two particle systems are made before PlayAnimation is added and are not
  // assigned to it. The component finds them itself, so the children have to exist by the time the
  // first frame runs.
  BalloonTest() {
    balloon = &sphere("Balloon", {0, 0, 0}, 0.5f);
    body(*balloon);
    GameObject& skin = world().createObject("Skin");
    skin.transform().setParent(&balloon->transform(), false);
    std::string error;
    skin.addComponent<SkinnedMeshRenderer>()->setMesh(MeshLibrary::find("Balloon", error), "Balloon");
    for (const char* name : {"Fire", "Smoke"}) {
      GameObject& p = world().createObject(name);
      p.transform().setParent(&balloon->transform(), false);
      // With playing on awake turned off, a playing system later on can be put down to the burst.
      p.addComponent<ParticleSystem>()->playOnAwake = false;
    }
    animation = balloon->addComponent<PlayAnimation>();
    hotBall = &sphere("HotBall", {5, 0, 0}, 0.3f);
    // The tag is the one difference that matters between the ball that bursts the balloon and the
    // stone that does not.
    hotBall->setTag("Player");
    other = &sphere("Stone", {-5, 0, 0}, 0.3f);
    frame();
  }
  // The collision handler is called directly, so only the collider is filled in and no physical
  // contact has to happen.
  Collision hitBy(GameObject& g) {
    Collision c;
    c.collider = g.getComponent<Collider>();
    return c;
  }

  GameObject* balloon = nullptr;
  GameObject* hotBall = nullptr;
  GameObject* other = nullptr;
  PlayAnimation* animation = nullptr;
  LogCapture log;
};

TEST_F(BalloonTest, AHotBallBurstsItOnceAndTheSkinDeflatesOverAHundredFrames) {
  animation->onCollisionEnter(hitBy(*other));
  EXPECT_FALSE(animation->isGoDown) << "only a hot ball bursts it";
  SkinnedMeshRenderer* skin = animation->mySkin.get();
  ASSERT_NE(skin, nullptr);
  animation->onCollisionEnter(hitBy(*hotBall));
  EXPECT_TRUE(animation->isGoDown);
  EXPECT_FALSE(balloon->getComponent<SphereCollider>()->enabled());
  EXPECT_FALSE(balloon->getComponent<Rigidbody>()->useGravity());
  EXPECT_EQ(skin->transform().parent(), nullptr) << "the skin stays where it burst";
  EXPECT_TRUE(animation->fire->isPlaying());
  EXPECT_TRUE(animation->smoke->isPlaying());

  // The value starts at 100 and loses 1 a frame, so 40 frames leave 60. A second hit that
  // restarted the deflation would put it back up.
  frame(40);
  const float partWay = animation->value;
  animation->onCollisionEnter(hitBy(*hotBall));  // a second hot ball on the bursting balloon
  EXPECT_FLOAT_EQ(animation->value, partWay);
  EXPECT_FLOAT_EQ(animation->value, 60) << "one step per frame, not per second";
  // These 60 frames take the weight from 60 to 0, but isGoDown is cleared one frame later, when
  // the component finds nothing left to take off.
  frame(60);
  EXPECT_FLOAT_EQ(skin->getBlendShapeWeight(0), 0);
  EXPECT_TRUE(animation->isGoDown) << "the frame after the last step ends it";
  frame(1);
  EXPECT_FALSE(animation->isGoDown);
  EXPECT_FALSE(animation->fire->isPlaying());
  EXPECT_TRUE(log.has(LogLevel::Info, "I m down"));
  // At 60 frames a second this is 2.5 seconds, enough for the pause and for the shrinking and
  // rising after it.
  frame(150);
  EXPECT_NEAR(balloon->transform().localScale().x, 0, 1e-4f) << "it shrank away after a second's pause";
  EXPECT_NEAR(balloon->transform().localPosition().y, 4, 1e-4f);
}

class WaterTest : public SlimeWorld {};

TEST_F(WaterTest, EachParticleHitGrowsTheLayerUntil139AndEveryHitThingGoes) {
  GameObject& water = world().createObject("Water");
  GameObject& stream = world().createObject("Stream");
  auto* check = stream.addComponent<ParticleCollisionCheck>();
  check->WaterLayer = &water;
  // A Ref turns false once its object is destroyed, so these can be tested after the drops are
  // gone, where a plain pointer could not.
  std::vector<Ref<GameObject>> hit;
  for (int i = 1; i <= 141; ++i) {
    GameObject& drop = world().createObject("Flame");
    hit.emplace_back(&drop);
    check->onParticleCollision(drop);
    frame(7);  // past the 0.1 s tween and the 0.1 s removal
    // Hit 70 gives a scale of 1 and hit 139 about 1.986. Hits 140 and 141 leave the scale there.
    const float expectedScale = std::min(i, 139) / 140.0f * 2;
    ASSERT_NEAR(water.transform().localScale().x, expectedScale, 1e-5f) << "after " << i;
  }
  // The counter and scaleValue run on past the point where the layer stops growing, so neither can
  // be read as the layer's present size.
  EXPECT_EQ(check->num, 141);
  EXPECT_NEAR(check->scaleValue, 141 / 140.0f, 1e-6f);
  for (const Ref<GameObject>& h : hit) EXPECT_FALSE(h) << "every object a particle hit is removed";
}

}  // namespace
