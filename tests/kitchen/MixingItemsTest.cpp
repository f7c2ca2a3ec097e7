// Ingredients dragged into the bowl: the drop test, the hint pulse, completion, the activities'
// timelines and the butter tray worked by taps.

#include <gtest/gtest.h>

#include "KitchenWorld.h"
#include "kitchen/MixingItems.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteButton.h"

using namespace platform;

namespace {

// The sprite carries nothing but a name, which is how the tests tell which frame is showing.
SpriteRef spriteNamed(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}

class MixingItemsTest : public KitchenWorld {
 protected:
  // The home position serves both as the starting place and as the place to return to, so a test
  // can tell that an item went home by its x of 4. All fields are set before the caller runs a
  // frame.
  MixingItems& ingredient(MixingItems::objItemTypes type, Vec3 home = {4, 0, 0}) {
    GameObject& o = item("Jug", home);
    auto& m = *o.addComponent<MixingItems>();
    m.ItemsType = type;
    m.XArea = {-2, 2};
    m.YArea = {-1, 1};
    m.ItemOldPosToGoBack = home;
    m.ItemPositionInArea = {0, 1.5f};
    m.onCompleteCall = MixingItems::OnCompleteCall::MethodCall;
    m.reciverObject = Ref<GameObject>(&receiver->gameObject());
    m.MethodName = "Done";
    triple.listen(m);
    return m;
  }
  int completions() { return receiver->got["Done"]; }
  // Runs until just before and just after `at` seconds from now; true when completion came only after.
  bool completesAt(double at) {
    // Samples 0.05 s on either side of the expected time. The count must be zero at the start,
    // which is why looping tests clear it first. A second completion inside the window also gives
    // false.
    seconds(at - 0.05);
    const bool early = completions() > 0;
    seconds(0.1);
    return !early && completions() == 1;
  }

  KitchenProbe* receiver = &probe();
};

TEST_F(MixingItemsTest, ADropInsideStartsTheActivityAndOneOnAnEdgeGoesHome) {
  struct Case { Vec3 at; bool inside; };
  // The bounds are x -2 to 2 and y -1 to 1. A point at (1.99, 0.99) counts as inside, while each
  // of the four points lying exactly on a bound is sent home.
  for (Case c : {Case{{0, 0, 0}, true}, Case{{1.99f, 0.99f, 0}, true}, Case{{2, 0, 0}, false},
                 Case{{-2, 0, 0}, false}, Case{{0, 1, 0}, false}, Case{{0, -1, 0}, false}}) {
    MixingItems& m = ingredient(MixingItems::objItemTypes::Butter);
    frame();
    m.transform().setPosition(c.at);
    m.onPointerUp();
    // An accepted drop switches the collider off at once, before any frame has run; a refused one
    // leaves it on so the item can be dragged again.
    EXPECT_EQ(m.gameObject().getComponent<BoxCollider>()->enabled(), !c.inside) << c.at.x << "," << c.at.y;
    seconds(0.5);
    const bool wentHome = std::abs(m.transform().position().x - 4) < 1e-3f;
    EXPECT_EQ(wentHome, !c.inside) << c.at.x << "," << c.at.y;
    world().destroy(m.gameObject());
    frame();
  }
}

TEST_F(MixingItemsTest, DuringTheActivityASecondPressIsNotDeliveredAndCompletionRunsOnce) {
  MixingItems& m = ingredient(MixingItems::objItemTypes::Butter);
  frame();
  dragTo({4, 0, 0}, {0, 0, 0});
  EXPECT_EQ(triple.down, 1);
  EXPECT_EQ(triple.up, 1);
  // The item is pressed where it is now, so the unchanged count comes from the disabled collider
  // and not from a press that missed.
  pressAt(m.transform().position());
  frame(2);
  release();
  frame();
  EXPECT_EQ(triple.down, 1) << "the collider is off while the tray empties";
  // A tray without pieces completes 3 s after the drop, so this wait ends shortly after that.
  seconds(3.2);
  EXPECT_EQ(completions(), 1);
  // Later calls must find the item already completed and send nothing more.
  m.CompleteCheck();
  m.CompleteCheck();
  EXPECT_EQ(completions(), 1);
}

TEST_F(MixingItemsTest, TheHintPulseStopsAtTheFirstPressAndNeverComesBack) {
  MixingItems& m = ingredient(MixingItems::objItemTypes::Liquied);
  m.ItemScaleToHint = true;
  frame();
  seconds(0.4);
  EXPECT_LT(m.transform().localScale().z, 1.0f) << "pulsing (towards z = 0)";
  dragTo({4, 0, 0}, {6, 3, 0});  // outside: it goes back home
  // The press stops the pulse at whatever scale it had reached, so the later check compares with
  // this snapshot and not with 1. Two seconds without change show that the return home does not
  // start it again.
  const Vec3 frozen = m.transform().localScale();
  seconds(2);
  EXPECT_FLOAT_EQ(m.transform().localScale().x, frozen.x);
  EXPECT_FLOAT_EQ(m.transform().localScale().z, frozen.z);
  EXPECT_NEAR(m.transform().position().x, 4, 1e-3f) << "the return is a new tween and plays";
}

TEST_F(MixingItemsTest, ATrayOfNPiecesCompletesThreeAndAHalfNSecondsAfterTheDrop) {
  // The expected times are 3 s for no pieces, 3.5 s for one and 5 s for four. The empty tray shows
  // that the 3 s do not depend on having a piece to move.
  for (int n : {0, 1, 4}) {
    receiver->got.clear();
    MixingItems& m = ingredient(MixingItems::objItemTypes::Butter);
    GameObject& bowl = world().createObject("Bowl");
    m.bowlForParent = Ref<GameObject>(&bowl);
    for (int i = 0; i < n; ++i) {
      GameObject& piece = world().createObject("Piece");
      piece.transform().setParent(&m.transform(), false);
      m.TryeButterPiece.push_back(Ref<GameObject>(&piece));
    }
    frame();
    m.transform().setPosition({0, 0, 0});
    m.onPointerUp();
    EXPECT_TRUE(completesAt(3 + 0.5 * n)) << n << " pieces";
    // By completion every piece has been moved from the tray to the bowl.
    for (auto& piece : m.TryeButterPiece) EXPECT_EQ(piece->transform().parent(), &bowl.transform());
    world().destroy(m.gameObject());
    frame();
  }
}

TEST_F(MixingItemsTest, ActivitiesCompleteOnTheirTimelines) {
  using T = MixingItems::objItemTypes;
  using L = MixingItems::ItemMoveOrScale;
  struct Case { T type; L layer; double at; };
  // The time depends on both the type and the layer: a PowderBowl takes 4.2 s with itemScale or
  // ItemMove but 2.2 s with none.
  for (Case c : {Case{T::Liquied, L::itemScale, 3.5}, Case{T::PowderBowl, L::itemScale, 4.2},
                 Case{T::PowderBowl, L::ItemMove, 4.2}, Case{T::PowderBowl, L::none, 2.2},
                 Case{T::SaltandSuger, L::itemScale, 3.2}}) {
    receiver->got.clear();
    MixingItems& m = ingredient(c.type);
    m.selectMoveScale = c.layer;
    m.ChangeSpriteofItem = {spriteNamed("a"), spriteNamed("b")};
    frame();
    m.transform().setPosition({0, 0, 0});
    m.onPointerUp();
    EXPECT_TRUE(completesAt(c.at)) << static_cast<int>(c.type) << "/" << static_cast<int>(c.layer);
    world().destroy(m.gameObject());
    frame();
  }
}

TEST_F(MixingItemsTest, ThePourShowsItsThreeFramesAtTheStartAThirdInAndTheEnd) {
  MixingItems& m = ingredient(MixingItems::objItemTypes::Liquied);
  // With this value the last frame is due at 1 + 3 + 0.5 = 4.5 s after the drop, and the second
  // one at about 1 s.
  m.scaleUpTime = 3;
  m.ChangeSpriteofItem = {spriteNamed("f0"), spriteNamed("f1"), spriteNamed("f2")};
  auto* renderer = m.gameObject().getComponent<SpriteRenderer>();
  frame();
  m.transform().setPosition({0, 0, 0});
  m.onPointerUp();
  frame();
  EXPECT_EQ(renderer->sprite->name, "f0");
  // The samples fall just before and just after each change: f0 still shows shortly before 1 s and
  // f1 shortly after it.
  seconds(0.95);
  EXPECT_EQ(renderer->sprite->name, "f0");
  seconds(0.1);
  EXPECT_EQ(renderer->sprite->name, "f1");
  // Takes off the 1.05 s already waited and stops about 0.1 s before the 4.5 s mark, so f1 must
  // still be showing. The 0.2 s that follow cross the mark.
  seconds(1 + 3 + 0.5 - 1.05 - 0.1);
  EXPECT_EQ(renderer->sprite->name, "f1");
  seconds(0.2);
  EXPECT_EQ(renderer->sprite->name, "f2");
}

TEST_F(MixingItemsTest, TheShakerLowersItsBowlPositionForGoodAndCanLeaveMidShake) {
  MixingItems& m = ingredient(MixingItems::objItemTypes::SaltandSuger);
  m.OutFromScreen = true;  // completion comes while it still shakes: leaving pauses the shake
  frame();
  m.transform().setPosition({0, 0, 0});
  m.onPointerUp();
  seconds(1.1);
  // The height started at 1.5 and has dropped by 1. The check six seconds later shows that it is
  // neither lowered again nor put back.
  EXPECT_FLOAT_EQ(m.ItemPositionInArea.y, 0.5f);
  seconds(6);
  EXPECT_FLOAT_EQ(m.ItemPositionInArea.y, 0.5f);
  EXPECT_NEAR(m.transform().localPosition().x, 10, 1e-3f) << "off screen after completion";
}

TEST_F(MixingItemsTest, TheTapWayNeedsOneTapMoreThanPiecesAndLaterTapsAreNotDelivered) {
  GameObject& tray = item("Tray", {3, -2, 0}, {3, 1, 1});
  GameObject& bowl = world().createObject("Bowl");
  auto& m = *tray.addComponent<MixingItems>();
  m.ItemsType = MixingItems::objItemTypes::ButterClick;
  m.IsClickAble = true;
  m.bowlForParent = Ref<GameObject>(&bowl);
  m.onCompleteCall = MixingItems::OnCompleteCall::MethodCall;
  m.reciverObject = Ref<GameObject>(&receiver->gameObject());
  m.MethodName = "Done";
  for (int i = 0; i < 3; ++i) {
    GameObject& piece = world().createObject("Butter" + std::to_string(i));
    piece.addComponent<SpriteRenderer>();
    piece.transform().setParent(&tray.transform(), false);
    m.TryeButterPiece.push_back(Ref<GameObject>(&piece));
  }
  frame();
  // The finger leaves the tray and comes back before the release, so each tap also tries to drag
  // the tray. The tray must stay put, or the next tap at the same point could miss it.
  auto tap = [&] {
    pressAt({3, -2, 0});
    frame();
    moveTo({5, 1, 0});  // dragging a tapped tray moves nothing
    frame();
    moveTo({3, -2, 0});
    frame();
    release();
    frame();
  };
  // Three taps move the three pieces into the bowl and hide their sprites, yet completion is still
  // missing. It takes the fourth tap, with no piece left to move.
  for (int i = 0; i < 3; ++i) tap();
  EXPECT_EQ(m.totalClicks, 3);
  EXPECT_EQ(bowl.transform().childCount(), 3);
  for (auto& piece : m.TryeButterPiece) EXPECT_FALSE(piece->getComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(completions(), 0);
  tap();
  EXPECT_EQ(completions(), 1);
  EXPECT_FALSE(tray.getComponent<ui::SpriteButton>()->enabled());
  // The button is off by now, so this fifth tap must change nothing.
  tap();
  EXPECT_EQ(bowl.transform().childCount(), 3);
}

TEST_F(MixingItemsTest, OffScreenCompletionPausesThePulseAndSlidesToXTen) {
  MixingItems& m = ingredient(MixingItems::objItemTypes::Liquied);
  m.ItemScaleToHint = true;
  m.OutFromScreen = true;
  frame();
  // Lets the pulse get under way, so that there is a running tween to pause.
  seconds(0.3);
  // Completion is called directly, without a drag, because a press would already have stopped the
  // pulse and hidden what is tested here.
  m.CompleteCheck();
  const Vec3 scale = m.transform().localScale();
  seconds(1);
  EXPECT_NEAR(m.transform().localPosition().x, 10, 1e-3f);
  // The z scale is compared because the pulse moves it, so an equal value after a second shows
  // that the pulse stood still during the slide.
  EXPECT_FLOAT_EQ(m.transform().localScale().z, scale.z);
}

TEST_F(MixingItemsTest, ItemCallBringsTheNextItemInAfterASecond) {
  MixingItems& m = ingredient(MixingItems::objItemTypes::Liquied);
  GameObject& next = world().createObject("Next");
  next.transform().setPosition({20, 0, 0});
  m.onCompleteCall = MixingItems::OnCompleteCall::ItemCall;
  m.nextItem = Ref<GameObject>(&next);
  m.itemPos = {3, -1, 0};
  frame();
  m.CompleteCheck();
  // At 0.9 s the next item must not have moved from x = 20. By 2.1 s it has arrived at the x = 3
  // of itemPos, so the delay and the glide both fit in that time.
  seconds(0.9);
  EXPECT_NEAR(next.transform().position().x, 20, 1e-3f);
  seconds(1.2);
  EXPECT_NEAR(next.transform().position().x, 3, 1e-3f);
}

}  // namespace
