/*
 * Checks the tween interface on objects in a stepped world: timing, loops, pausing, killing,
 * jumps, punches, rotations, completions and handles. A test makes its tweens, runs a counted
 * number of frames and compares the values with ones worked out from the elapsed time. In a fresh
 * world the first frame is at time zero, so n frames cover n - 1 steps; a tween made later counts
 * from the frame before it, so n frames cover n steps. Many checks use exact equality, because a
 * finished tween has to land on its end value without rounding left over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../support/ExpectNear.h"
#include "../support/EighthStep.h"
#include "../support/AllocationCounter.h"
#include "../support/SteppedWorld.h"
#include "../support/TintProbe.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

using testing_support::kDt;

using testing_support::expectNear;

class TweenTest : public testing_support::SteppedWorldTest {
 protected:
  GameObject& object(const char* name = "Item") { return world->createObject(name); }
};

}  // namespace

TEST_F(TweenTest, YoyoLoopOfEightEndsWhereItBegan) {
  GameObject& shaker = object("Shaker");
  shaker.transform().setLocalPosition({1, 3, 0});
  int completions = 0;
  // Eight passes of 0.25 s take 2 s, and an even number of yoyo passes finishes at the start
  // position.
  Tween::moveLocalTo(shaker, {1, 2, 0}, 0.25f)
      .loops(8, LoopMode::Yoyo)
      .ease(Ease::InCirc, 1, 1)
      .onComplete([&] { ++completions; });
  frames(1, kDt);  // the first frame is at time zero
  frames(2, kDt);  // one pass: down
  expectNear(shaker.transform().localPosition(), {1, 2, 0}, 1e-5f);
  frames(2, kDt);  // and up again
  expectNear(shaker.transform().localPosition(), {1, 3, 0}, 1e-5f);
  frames(11, kDt);  // 1.875 s of the 2 s
  EXPECT_EQ(completions, 0);
  frames(1, kDt);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(shaker.transform().localPosition(), (Vec3{1, 3, 0}));
  // Runs past the end to show that the completion does not fire a second time.
  frames(4, kDt);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayPlusDurationGivesTheCompletionFrame) {
  struct Case {
    float delay, duration;
    int loops;
    double dt;
    double seconds;  // from the frame that made the tween to the frame that completes it
  };
  // The expected time is delay + duration x loops, for example 0.25 + 0.5 x 3 = 1.75. The delay is
  // counted once and not per loop. With neither delay nor duration the tween still needs the next
  // frame to complete.
  const Case cases[] = {
      {0, 1, 1, kDt, 1},         {0.5f, 1, 1, kDt, 1.5},     {0.25f, 0.5f, 3, kDt, 1.75}, {1, 0, 1, kDt, 1},
      {0, 0, 1, kDt, kDt},       {0, 0.8f, 1, 1.0 / 60, 0.8}, {0.1f, 0.35f, 8, 1.0 / 60, 2.9},
      {1.5f, 0.7f, 1, 1.0 / 60, 2.2},
  };
  for (const Case& c : cases) {
    frames(3, c.dt);  // made part-way through a run
    double madeAt = Time::time();
    GameObject& o = object();
    double doneAt = -1;
    Vec3 seenBefore;
    Tween::moveLocalTo(o, {5, 0, 0}, c.duration).delay(c.delay).loops(c.loops).onComplete([&] { doneAt = Time::time(); });
    // The 10 s limit keeps a tween that never completes from hanging the test; doneAt then stays
    // -1 and the check below fails.
    while (doneAt < 0 && Time::time() < madeAt + 10) {
      seenBefore = o.transform().localPosition();
      frames(1, c.dt);
    }
    // The tolerance is far below one frame, so finishing a frame late fails. 0.8f is slightly more
    // than 0.8, yet that case must end on step 48 of 1/60 s and not on step 49.
    EXPECT_NEAR(doneAt - madeAt, c.seconds, 1e-9) << "delay " << c.delay << " duration " << c.duration;
    EXPECT_EQ(o.transform().localPosition(), (Vec3{5, 0, 0}));
    if (c.duration > 0) {
      // One frame earlier the object must not have arrived, so the value and the completion reach
      // the end together.
      EXPECT_NE(seenBefore, (Vec3{5, 0, 0}));
    }
  }
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  GameObject& a = object("Scaled");
  GameObject& b = object("Unscaled");
  Time::setTimeScale(0.5f);
  double scaledDone = -1, unscaledDone = -1;
  Tween::moveLocalTo(a, {1, 0, 0}, 1).onComplete([&] { scaledDone = Time::realtimeSinceStartup(); });
  Tween::moveLocalTo(b, {1, 0, 0}, 1).unscaled().onComplete([&] { unscaledDone = Time::realtimeSinceStartup(); });
  // At half speed a step of 0.125 s adds 0.0625 s of scaled time, so the scaled tween needs 16
  // steps, or 2 s of real time, for its 1 s.
  frames(20, kDt);
  EXPECT_DOUBLE_EQ(unscaledDone, 1.0);
  EXPECT_DOUBLE_EQ(scaledDone, 2.0);
}

TEST_F(TweenTest, PausingATargetFreezesEveryTweenOfIt) {
  GameObject& item = object("Item");
  GameObject& other = object("Other");
  Tween::moveLocalTo(item, {4, 0, 0}, 1).ease(Ease::Linear);
  Tween::scaleTo(item, 2.0f, 1).ease(Ease::Linear);
  Tween::moveLocalTo(other, {4, 0, 0}, 1).ease(Ease::Linear);
  frames(3, kDt);  // a quarter of the way
  EXPECT_EQ(Tween::pauseAll(item), 2);
  Vec3 position = item.transform().localPosition(), scale = item.transform().localScale();
  EXPECT_NEAR(position.x, 1, 1e-5);
  frames(4, kDt);
  EXPECT_EQ(item.transform().localPosition(), position);
  EXPECT_EQ(item.transform().localScale(), scale);
  // The other object has had 0.75 s by now, which is 3 of its 4 units, while the paused one still
  // stands at 1.
  EXPECT_NEAR(other.transform().localPosition().x, 3, 1e-5);
  EXPECT_EQ(Tween::countOf(item), 2);  // paused, not ended

  Tween::resumeAll(item);
  // The item goes on from 0.25 s, so four frames bring it to 0.75 s; the paused time is not made
  // up.
  frames(4, kDt);
  EXPECT_NEAR(item.transform().localPosition().x, 3, 1e-5);
  frames(2, kDt);
  EXPECT_EQ(item.transform().localPosition(), (Vec3{4, 0, 0}));
  EXPECT_EQ(item.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(Tween::countOf(item), 0);
}

TEST_F(TweenTest, KillingATargetsTweensSkipsOrRunsTheirCompletions) {
  GameObject& item = object();
  int completions = 0;
  Tween::moveLocalTo(item, {4, 0, 0}, 1).onComplete([&] { ++completions; });
  Tween::scaleTo(item, 3.0f, 1).onComplete([&] { ++completions; });
  frames(2, kDt);
  // With false the tweens stop where they are and their completions are dropped.
  EXPECT_EQ(Tween::killAll(item, false), 2);
  frames(10, kDt);
  EXPECT_EQ(completions, 0);

  Tween::moveLocalTo(item, {4, 0, 0}, 1).onComplete([&] { ++completions; });
  frames(2, kDt);
  // With true the tween jumps to its end value and runs its completion inside this call, which is
  // why no frame follows before the checks.
  Tween::killAll(item, true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(item.transform().localPosition(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsWithoutCompletion) {
  GameObject& doomed = object("Doomed");
  GameObject& watcher = object("Watcher");
  int completions = 0;
  Tween::moveLocalTo(doomed, {1, 0, 0}, 0.5f).onComplete([&] { ++completions; });
  Tween::moveLocalTo(watcher, {1, 0, 0}, 0.5f);
  frames(2, kDt);
  world->destroy(doomed);
  frames(10, kDt);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(watcher.transform().localPosition(), (Vec3{1, 0, 0}));
  // Zero means the doomed tween was dropped by the system and not merely left idle; the watcher's
  // ended on its own.
  EXPECT_EQ(world->system<TweenSystem>()->runningCount(), 0u);
}

TEST_F(TweenTest, ACompletionGuardedByADestroyedBehaviourDoesNotRun) {
  GameObject& item = object();
  GameObject& holder = object("Holder");
  Component* guard = holder.addComponent("TweenAnimation");
  int completions = 0;
  // The guard ties only the callback to the component. The tween belongs to the item, so it still
  // moves the item to the end.
  Tween::moveLocalTo(item, {1, 0, 0}, 0.25f).onComplete(*guard, [&] { ++completions; });
  world->destroy(*guard);
  frames(6, kDt);
  EXPECT_EQ(item.transform().localPosition(), (Vec3{1, 0, 0}));
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, LocalJumpRisesToTheJumpPowerAndLandsOnTheEnd) {
  struct Case {
    int jumps;
    float power;
  };
  for (Case c : {Case{1, 2.0f}, Case{3, 0.5f}}) {
    GameObject& piece = object("Piece");
    piece.transform().setLocalPosition({-1, 0.5f, 0});
    Tween::jumpLocalTo(piece, {3, 0.5f, 0}, c.power, c.jumps, 1).ease(Ease::Linear);
    // With 96 steps to the second the apexes fall on whole steps: step 48 for one jump, and steps
    // 16, 48 and 80 for three.
    frames(1, 1.0 / 96);
    float highest = 0;
    int apexes = 0;
    for (int i = 0; i < 96; ++i) {
      frames(1, 1.0 / 96);
      float above = piece.transform().localPosition().y - 0.5f;
      highest = std::max(highest, above);
      // The tolerance has to stay tight, because counting a frame beside an apex would give more
      // apexes than jumps.
      if (std::fabs(above - c.power) < 1e-4f) ++apexes;
    }
    EXPECT_NEAR(highest, c.power, 1e-5) << c.jumps << " jumps";
    EXPECT_EQ(apexes, c.jumps);
    EXPECT_EQ(piece.transform().localPosition(), (Vec3{3, 0.5f, 0}));
  }
}

TEST_F(TweenTest, APunchSwingsAndReturnsToItsStart) {
  GameObject& hand = object("Hand1");
  hand.transform().setLocalPosition({2, -2.5f, 0});
  hand.transform().setLocalScale({1, 1, 1});
  Tween::punchPosition(hand, {-1, 0, 0}, 0.7f, 1, 1).ease(Ease::OutBack);
  Tween::punchScale(hand, {0.05f, 0.05f, 0.05f}, 0.5f, 2, 1).ease(Ease::Linear);
  frames(1, 1.0 / 80);
  float leftmost = 2, rightmost = 2, largest = 1;
  // One second of frames outlasts both punches, 0.7 s and 0.5 s, so the exact checks at the end
  // see them finished.
  for (int i = 0; i < 80; ++i) {
    frames(1, 1.0 / 80);
    leftmost = std::min(leftmost, hand.transform().localPosition().x);
    rightmost = std::max(rightmost, hand.transform().localPosition().x);
    largest = std::max(largest, hand.transform().localScale().x);
  }
  // The punch is one unit to the left of x = 2, so below 1.2 means more than 0.8 of it was
  // reached.
  EXPECT_LT(leftmost, 1.2f);   // knocked most of the way along the punch
  EXPECT_GT(rightmost, 2.0f);  // with elasticity 1 it swings past the start on the other side
  EXPECT_NEAR(largest, 1.05f, 1e-3f);
  EXPECT_EQ(hand.transform().localPosition(), (Vec3{2, -2.5f, 0}));
  EXPECT_EQ(hand.transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, RotationsTakeTheShortestWayOrAddAboutAxes) {
  GameObject& needle = object("Needle");
  needle.transform().setLocalEulerAngles({0, 0, 350});
  Tween::rotateLocalTo(needle, {0, 0, 10}, 1).ease(Ease::Linear);
  // From 350 to 10 the short way is 20 degrees through 0, so the middle reads 0; the long way
  // round would read 180 here.
  frames(5, kDt);  // half way
  EXPECT_NEAR(deltaAngle(needle.transform().localEulerAngles().z, 0), 0, 1e-3);
  frames(4, kDt);
  EXPECT_NEAR(deltaAngle(needle.transform().localEulerAngles().z, 10), 0, 1e-3);

  // Added about the own z axis, 6 passes there and back: ends where it began.
  GameObject& hand = object("GlueHand");
  hand.transform().setLocalEulerAngles({0, 0, 15});
  Tween::rotateBy(hand, {0, 0, 30}, 0.25f, Space::Self).loops(6, LoopMode::Yoyo);
  frames(2, kDt);
  EXPECT_NEAR(deltaAngle(hand.transform().localEulerAngles().z, 45), 0, 1e-3);
  // Together with the two frames above this is 1.5 s, six passes of 0.25 s, and an even count
  // comes back to 15.
  frames(10, kDt);
  EXPECT_NEAR(deltaAngle(hand.transform().localEulerAngles().z, 15), 0, 1e-3);

  // Added about the world axes on a child of a turned parent.
  GameObject& parent = object("Parent");
  GameObject& jug = object("Jug");
  parent.transform().setLocalEulerAngles({0, 90, 0});
  jug.transform().setParent(&parent.transform(), false);
  Tween::rotateBy(jug, {0, 0, 40}, 0.25f, Space::World);
  frames(4, kDt);
  // A turn about world axes multiplies on the left of the rotation the jug gets from its parent;
  // the reverse order would be a turn about its own axes.
  Quat expected = Quat::euler(0, 0, 40) * Quat::euler(0, 90, 0);
  EXPECT_NEAR(angleBetween(jug.transform().rotation(), expected), 0, 0.1);
}

TEST_F(TweenTest, RelativeAndIncrementalLoopsCarryOn) {
  GameObject& item = object();
  item.transform().setLocalPosition({1, 0, 0});
  // Relative makes the target an offset, so the first pass goes from 1 to 2. Incremental passes
  // each start where the last one ended: 2 to 3, then 3 to 4.
  Tween::moveLocalTo(item, {1, 0, 0}, 0.25f).relative().loops(3, LoopMode::Incremental).ease(Ease::Linear);
  frames(3, kDt);
  expectNear(item.transform().localPosition(), {2, 0, 0}, 1e-5f);
  frames(4, kDt);
  EXPECT_EQ(item.transform().localPosition(), (Vec3{4, 0, 0}));

  Tween::rotateBy(item, {0, 0, 90}, 0.25f, Space::Self).loops(kLoopForever, LoopMode::Incremental).ease(Ease::Linear);
  // Four passes of 90 degrees add up to a full turn, so the angle reads 0 again although the tween
  // is still running.
  frames(8, kDt);  // four passes
  EXPECT_NEAR(item.transform().localEulerAngles().z, 0, 1e-2);
  EXPECT_EQ(Tween::countOf(item), 1);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  GameObject& item = object();
  Tween::moveLocalAxisTo(item, Axis::X, 10, 0.5f).ease(Ease::Linear);
  Tween::moveLocalAxisTo(item, Axis::Y, -7, 0.5f).ease(Ease::InSine);
  Tween::scaleAxisTo(item, Axis::Y, 0.4f, 0.5f);
  frames(6, kDt);
  // This holds only if each tween writes just its own axis; writing the whole vector would undo
  // the progress of the other.
  EXPECT_EQ(item.transform().localPosition(), (Vec3{10, -7, 0}));
  EXPECT_EQ(item.transform().localScale(), (Vec3{1, 0.4f, 1}));
}

TEST_F(TweenTest, AnyFloatOrColourThroughAGetterAndSetter) {
  GameObject& bar = object("InnerBar");
  float fill = 0;
  Color tint = Color::white();
  // The lambdas hold references to locals, so those must outlive the tween; the 0.5 s are over
  // within the six frames below.
  Tween::to(bar, [&] { return fill; }, [&](float v) { fill = v; }, 1.0625f, 0.5f);
  Component* owner = bar.addComponent("TweenAnimation");
  Tween::alphaTo(*owner, [&] { return tint; }, [&](Color c) { tint = c; }, 0, 0.5f).ease(Ease::Linear);
  frames(3, kDt);
  // For this to survive, the fade has to read the colour anew through the getter and replace only
  // its alpha.
  tint.r = 0.5f;  // someone else tints it meanwhile: a fade keeps that
  frames(3, kDt);
  EXPECT_FLOAT_EQ(fill, 1.0625f);
  EXPECT_EQ(tint, (Color{0.5f, 1, 1, 0}));
}

TEST_F(TweenTest, ColourFillAndOtherPropertiesOfComponentsThatProvideThem) {
  GameObject& blob = object("Blob");
  auto* tint = blob.addComponent<TintProbe>();
  tint->color = {0.2f, 0.4f, 0.6f, 1};
  Tween::fadeTo(blob, 0, 0.5f);
  Tween::fillTo(blob, 0.75f, 0.5f).ease(Ease::Linear);
  frames(2, kDt);
  // The second frame is 0.125 s in, a quarter of the duration, and 0.75 / 4 = 0.1875.
  EXPECT_FLOAT_EQ(tint->fill, 0.1875f);
  // They belong to the component, not to the object.
  EXPECT_EQ(Tween::pauseAll(blob), 0);
  EXPECT_EQ(Tween::pauseAll(*tint), 2);
  frames(2, kDt);
  EXPECT_FLOAT_EQ(tint->fill, 0.1875f);
  Tween::resumeAll(*tint);
  frames(3, kDt);
  EXPECT_EQ(tint->color, (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_FLOAT_EQ(tint->fill, 0.75f);
  Tween::colorTo(blob, Color::white(), 0.25f);
  frames(3, kDt);
  EXPECT_EQ(tint->color, Color::white());

  GameObject& bare = object("Bare");
  // With no component to fade, the call logs a problem and returns a dead handle, on which the
  // chained setters do nothing.
  Tween none = Tween::fadeTo(bare, 0, 1).ease(Ease::Linear).delay(1);
  EXPECT_FALSE(none.alive());
  EXPECT_TRUE(logged("\"Bare\" has no colour property \"color\""));
}

TEST_F(TweenTest, CompletionsMayStartRestartAndKillTweens) {
  GameObject& item = object();
  int firsts = 0, seconds = 0;
  Tween first;
  // The callback takes first by reference because the handle is assigned only after onComplete has
  // received the lambda; a copy would be an empty handle. Keeping the tween after completion is
  // what lets it restart and still answer finished().
  first = Tween::moveLocalTo(item, {1, 0, 0}, 0.25f).keepAfterComplete().onComplete([&] {
    if (++firsts < 3) first.restart();  // played three times in all
    // Each of the three completions, at 0.25, 0.5 and 0.75 s, starts one of these, so the last one
    // ends at 1 s, well inside the 16 frames.
    Tween::scaleTo(item, 2.0f, 0.25f).onComplete([&] { ++seconds; });
    first.alive();
  });
  Tween doomed = Tween::moveLocalAxisTo(item, Axis::Z, 5, 1).onComplete([&] { ADD_FAILURE() << "killed"; });
  // Here the handle is already assigned, so it can be captured by value. The kill comes at 0.125
  // s, long before doomed would complete at 1 s.
  Tween::moveLocalAxisTo(item, Axis::Y, 1, 0.125f).onComplete([doomed] { doomed.kill(); });
  frames(16, kDt);
  EXPECT_EQ(firsts, 3);
  EXPECT_EQ(seconds, 3);
  EXPECT_FALSE(doomed.alive());
  EXPECT_TRUE(first.finished());
  EXPECT_EQ(item.transform().localPosition().z, 0);
}

TEST_F(TweenTest, HandlesOfEndedTweensAndDefaultHandlesDoNothing) {
  GameObject& item = object();
  Tween ended = Tween::moveLocalTo(item, {1, 0, 0}, 0.125f);
  frames(3, kDt);
  EXPECT_FALSE(ended.alive());
  Tween reused = Tween::scaleTo(item, 2.0f, 1);  // may take the ended tween's storage
  // These calls must not reach the new tween even if it sits in the same storage, so a handle has
  // to know which tween it was made for.
  ended.pause();
  ended.kill();
  EXPECT_TRUE(reused.playing());
  Tween none;
  none.ease(Ease::OutBack).delay(1).pause();
  EXPECT_FALSE(none.alive());
}

TEST_F(TweenTest, TheStepAllocatesNothingInSteadyState) {
  std::vector<GameObject*> items;
  // Fifty objects with five endless tweens each give the 250 that must still be running at the
  // end.
  for (int i = 0; i < 50; ++i) {
    GameObject& o = object();
    items.push_back(&o);
    Tween::moveLocalTo(o, {1, 2, 3}, 0.3f).loops(kLoopForever, LoopMode::Yoyo);
    Tween::rotateBy(o, {0, 0, 90}, 0.7f, Space::World).loops(kLoopForever, LoopMode::Incremental);
    Tween::punchScale(o, {0.1f, 0.1f, 0}, 0.5f, 3, 0.5f).loops(kLoopForever);
    Tween::jumpLocalTo(o, {2, 0, 0}, 1, 2, 0.4f).loops(kLoopForever, LoopMode::Yoyo).ease(Ease::OutElastic);
    Tween::to(o, [] { return 0.0f; }, [](float) {}, 1, 0.2f).loops(kLoopForever).delay(0.1f);
  }
  frames(3, 1.0 / 60);  // made, merged, started
  TweenSystem& tweens = *world->system<TweenSystem>();
  TimeState& t = Time::state();
  // Counting starts after the warm-up frames, so the allocations of making and starting the tweens
  // are left out.
  AllocationCounter counter;
  // The clock is moved by hand and animate() called directly, so only the tween step is measured
  // and not the rest of a world frame. The 2 s covered are longer than the longest pass of 0.7 s,
  // so loop changes are included.
  for (int i = 0; i < 120; ++i) {
    ++t.frameCount;
    t.time += 1.0 / 60;
    t.unscaledTime += 1.0 / 60;
    tweens.animate();
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(tweens.runningCount(), 250u);
}
