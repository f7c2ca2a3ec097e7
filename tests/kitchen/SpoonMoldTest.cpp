// Spoons filling molds: where a spoon scoops and pours, the fill stages, the fourth pour that
// finishes the mold, the collider pause of the full spoon, and the shake that completes once.

#include <gtest/gtest.h>

#include "KitchenWorld.h"
#include "kitchen/SpoonDragAndFill.h"
#include "kitchen/SpoonFillMold.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/SpriteButton.h"

using namespace platform;

namespace {

// A sprite with nothing but a name, which is all fillStage() reads back to tell the stages apart.
SpriteRef stage(int i) {
  auto s = std::make_shared<Sprite>();
  s->name = "stage" + std::to_string(i);
  return s;
}

constexpr Color kSlimeTint{0.9f, 0.3f, 0.55f, 1};  // the fill as the kitchen tints it

class SpoonMoldTest : public KitchenWorld {
 protected:
  // The spoon under a holder (its parent) at the origin; the mold at (-4, 0).
  template <class S>
  S& spoon(const std::string& name = "Spoon") {
    GameObject& holder = world().createObject("Holder");
    GameObject& s = item(name, {0, 0, 0});
    s.transform().setParent(&holder.transform(), true);
    mold = &item("Mold", {-4, 0, 1}, {1.5f, 1.5f, 1});  // behind the spoon
    layer = &world().createObject("SpoonLayer");
    auto& b = *s.addComponent<S>();
    b.Mold = Ref<GameObject>(mold);
    b.SpoonLayer = Ref<GameObject>(layer);
    // Three images serve four pours: the first three show stage0 to stage2, and the fourth
    // finishes the mold.
    b.MoldImages = {stage(0), stage(1), stage(2)};
    b.call = KitchenCall::MethodCall;
    b.reciverObject = Ref<GameObject>(&receiver->gameObject());
    b.MethodName = "Done";
    triple.listen(b);
    return b;
  }
  // The spoon starts at x 0, between the source at 2 to 4 and the mold at -5 to -3, so it has to
  // be carried to reach either.
  SpoonDragAndFill& scooping(const std::string& name = "Spoon") {
    auto& b = spoon<SpoonDragAndFill>(name);
    b.XArea = {2, 4};    // source
    b.YArea = {-1, 1};
    b.XbArea = {-5, -3};  // mold
    b.YbArea = {-1, 1};
    return b;
  }
  // Here XArea and YArea are the mold, not the source as in scooping(). There is no source,
  // because this spoon needs no scoop before it pours.
  SpoonFillMold& full() {
    auto& b = spoon<SpoonFillMold>();
    b.XArea = {-5, -3};
    b.YArea = {-1, 1};
    b.Spoon = Ref<GameObject>(&b.gameObject());
    b.ItemOldPosToGoBack = {0, 0, 0};
    floor = &world().createObject("MoldFloor");
    // Starts tinted but fully transparent, so a pour has to bring up the alpha and leave the
    // colour alone.
    floor->addComponent<SpriteRenderer>()->color = kSlimeTint.withAlpha(0);
    b.MoldFlorlayer = Ref<GameObject>(floor);
    return b;
  }
  // Each point lasts one frame and nothing between two points is visited. Going from (3, 0) to
  // (-4, 0) is therefore one scoop and one pour, with no stop on the way.
  void carry(SpoonMold& s, std::initializer_list<Vec3> via) {
    pressAt(s.transform().position());
    frame();
    for (Vec3 p : via) {
      moveTo(p);
      frame();
    }
    release();
    frame();
  }
  std::string fillStage(GameObject& o) {
    auto* r = o.getComponent<SpriteRenderer>();
    return r->sprite ? r->sprite->name : "";
  }

  KitchenProbe* receiver = &probe();
  GameObject* mold = nullptr;
  GameObject* layer = nullptr;
  // Set by full() only, and null in the tests of the scooping spoon.
  GameObject* floor = nullptr;
};

TEST_F(SpoonMoldTest, AnEmptySpoonPoursOnlyAfterScoopingAndOnlyInTheMold) {
  auto& s = scooping();
  frame();
  carry(s, {{-2, 0, 0}, {-4, 0, 0}});
  EXPECT_EQ(s.countCone, 0) << "straight to the mold: nothing to pour";
  // Only (3, 0) lies in the source; the other two points are outside both areas, so the spoon
  // fills there and must stay full.
  carry(s, {{3, 0, 0}, {0, 3, 0}, {6, 3, 0}});
  EXPECT_TRUE(s.SpoonFill);
  EXPECT_EQ(s.countCone, 0) << "a full spoon carried around pours nothing";
  carry(s, {{-4, 0, 0}});
  EXPECT_EQ(s.countCone, 1);
  EXPECT_FALSE(s.SpoonFill);
  EXPECT_EQ(fillStage(*mold), "stage0");
  EXPECT_NEAR(s.transform().position().x, -4, 1e-3f) << "the spoon stays where it was left";
}

TEST_F(SpoonMoldTest, OnlyASpoonNamedSpoonFillsAndOverlappingAreasPourInOneFrame) {
  auto& other = scooping("Ladle");
  frame();
  carry(other, {{3, 0, 0}, {-4, 0, 0}});
  EXPECT_FALSE(other.SpoonFill);
  EXPECT_EQ(other.countCone, 0);
  EXPECT_NEAR(other.transform().position().x, -4, 1e-3f) << "it can still be dragged";

  auto& s = scooping();
  s.XbArea = s.XArea;  // source and mold on top of each other
  s.YbArea = s.YArea;
  frame();
  // The single stop at (3, 0) lies in both areas. It has to scoop and pour, count one pour and
  // leave the spoon empty.
  carry(s, {{3, 0, 0}});
  EXPECT_EQ(s.countCone, 1);
  EXPECT_FALSE(s.SpoonFill);
}

TEST_F(SpoonMoldTest, TheFourthPourFinishesTheMoldAndATapShakesItOutOnce) {
  auto& s = scooping();
  GameObject& plate = world().createObject("Plate");
  GameObject& bowlLayer = world().createObject("BowlLayer");
  // Starts at nothing so that its growth to full size can be seen after the shake.
  bowlLayer.transform().setLocalScale({0, 0, 0});
  s.ParentMold = Ref<GameObject>(&plate);
  s.BowlLayer = Ref<GameObject>(&bowlLayer);
  frame();
  for (int pour = 0; pour < 3; ++pour) {
    carry(s, {{3, 0, 0}, {-4, 0, 0}});
    EXPECT_EQ(fillStage(*mold), "stage" + std::to_string(pour));
  }
  // Until the fourth pour the mold has no button, so a tap can't shake out a mold that is only
  // partly filled.
  EXPECT_EQ(mold->getComponent<ui::SpriteButton>(), nullptr);
  carry(s, {{3, 0, 0}, {-4, 0, 0}});
  EXPECT_EQ(s.countCone, 4);
  EXPECT_EQ(mold->transform().parent(), &plate.transform());
  EXPECT_FALSE(s.gameObject().getComponent<BoxCollider>()->enabled());
  ASSERT_NE(mold->getComponent<ui::SpriteButton>(), nullptr);
  seconds(2.1);
  EXPECT_NEAR(mold->transform().localPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(s.transform().localPosition().x, 10, 1e-3f);

  auto tapMold = [&] {
    pressAt(mold->transform().position());
    frame();
    release();
    frame();
  };
  // Taken while `s` is still valid: completing removes the behaviour, and `s` would then refer to
  // a destroyed component.
  GameObject& spoonObject = s.gameObject();  // the behaviour goes at completion
  tapMold();
  seconds(2);
  tapMold();  // a second tap while it shakes
  seconds(2.1);
  EXPECT_EQ(receiver->got["Done"], 1);
  // The first shake is over about 4.1 seconds after the first tap. Another 4 seconds would also
  // bring out a second completion, had the tap at 2 seconds started one.
  seconds(4);
  EXPECT_EQ(receiver->got["Done"], 1);
  EXPECT_NEAR(bowlLayer.transform().localScale().x, 1, 1e-3f);
  EXPECT_EQ(spoonObject.getComponent<SpoonDragAndFill>(), nullptr) << "its drag is removed";
}

TEST_F(SpoonMoldTest, AFullSpoonPausesItsColliderForASecondAndReturnsByItself) {
  auto& s = full();
  frame();
  // Pressed and moved by hand instead of with carry(), because the collider and the floor must be
  // checked before the release.
  pressAt({0, 0, 0});
  frame();
  moveTo({-4, 0, 0});
  frame();
  EXPECT_FALSE(s.gameObject().getComponent<BoxCollider>()->enabled());
  EXPECT_EQ(fillStage(*floor), "stage0");
  EXPECT_EQ(floor->getComponent<SpriteRenderer>()->color, kSlimeTint) << "shown, in the player's colour";
  release();
  frame();
  EXPECT_NEAR(s.transform().position().x, -4, 1e-3f) << "no return on this release";
  // Just past the one second for which the collider is paused.
  seconds(1.05);
  EXPECT_NEAR(s.transform().position().x, 0, 1e-3f) << "the pour's own return";
  EXPECT_TRUE(s.gameObject().getComponent<BoxCollider>()->enabled());
  EXPECT_EQ(s.countCone, 1);
  // The point (-2, 3) is outside the mold, so nothing is poured and the release itself has to
  // start the return.
  carry(s, {{-2, 3, 0}});
  seconds(0.6);
  EXPECT_NEAR(s.transform().position().x, 0, 1e-3f) << "a release with no pour sends it home";
}

TEST_F(SpoonMoldTest, AFullSpoonsFourthPourSlidesItAwayInsteadOfHome) {
  auto& s = full();
  frame();
  for (int pour = 0; pour < 4; ++pour) {
    carry(s, {{-4, 0, 0}});
    // Outlasts the collider's pause, without which the next press would not take hold of the
    // spoon.
    seconds(1.1);
  }
  EXPECT_EQ(s.countCone, 4);
  EXPECT_EQ(mold->transform().parent(), nullptr) << "not re-parented";
  seconds(1);
  EXPECT_NEAR(s.transform().localPosition().x, 10, 1e-3f);
  // The holder slides as well as the spoon in it, so the two distances add up.
  EXPECT_NEAR(s.transform().parent()->localPosition().x, 10, 1e-3f);
  EXPECT_NEAR(mold->transform().localPosition().y, 2, 1e-3f);
}

}  // namespace
