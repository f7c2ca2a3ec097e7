/*
 * Checks when routines and invocations resume, using a behaviour that leaves its evidence in
 * public counters. A test starts a routine or named operation, advances the world with frames(),
 * then reads ticks, steps or resumedFrame. The expected numbers rest on frame 1 running at t = 0
 * with 1/60 s per frame, so frame n has time (n - 1) / 60.
 */
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

class Waiter : public Behaviour {
 public:
  int resumedFrame = -1;
  int ticks = 0;
  int steps = 0;
  bool flag = false;
  // Starting by name uses the registered string, so WaitGame answers to "Wait".
  static void describe(TypeBuilder<Waiter>& t) {
    t.op("Tick", &Waiter::Tick).routine("Steps", &Waiter::Steps).routine("Wait", &Waiter::WaitGame);
  }
  void Tick() { ++ticks; }
  Routine WaitGame(float s) {
    co_await seconds(s);
    resumedFrame = Time::frameCount();
  }
  Routine WaitReal(float s) {
    co_await realSeconds(s);
    resumedFrame = Time::frameCount();
  }
  Routine Steps() {
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
  Routine Inner() {
    co_await seconds(0.1f);
    ++steps;
  }
  Routine Outer() {
    co_await Inner();
    co_await until([this] { return flag; });
    resumedFrame = Time::frameCount();
  }
};
REGISTER_TYPE(Waiter);

class Routines : public WorldTest {
 protected:
  Waiter& waiter() { return *world->createObject("W").addComponent<Waiter>(); }
};

TEST_F(Routines, OneSecondWaitResumesOnTheSameFrameEveryRun) {
  int frames1 = -1;
  for (int run = 0; run < 2; ++run) {
    // The old world goes before the clock is reset, so both runs count frames from the same start.
    world.reset();
    Time::reset();
    world = std::make_unique<World>();
    Waiter& w = waiter();
    frames(1);
    w.startRoutine(w.WaitGame(1.0f));  // started at t = 0, frame 1
    frames(120);
    if (run == 0) frames1 = w.resumedFrame;
    else EXPECT_EQ(w.resumedFrame, frames1);
  }
  EXPECT_EQ(frames1, 61);  // the first frame whose game time reaches 1 s
}

TEST_F(Routines, RealTimeWaitRunsWhileTimeScaleIsZero) {
  Waiter& w = waiter();
  // A second Waiter keeps the two waits from overwriting one resumedFrame.
  Waiter& g = *world->createObject("G").addComponent<Waiter>();
  frames(1);
  Time::setTimeScale(0);
  w.startRoutine(w.WaitReal(0.5f));
  g.startRoutine(g.WaitGame(0.5f));
  frames(60);
  // Started on frame 1, and 0.5 s is 30 frames, hence 31.
  EXPECT_EQ(w.resumedFrame, 31);
  EXPECT_EQ(g.resumedFrame, -1);  // game time stands still
  Time::setTimeScale(1);
}

TEST_F(Routines, RepeatingInvocationRunsOnScheduleUntilCancelled) {
  Waiter& w = waiter();
  w.invokeRepeating("Tick", 0.5f, 0.25f);
  frames(30);  // t = 0.483
  EXPECT_EQ(w.ticks, 0);
  frames(1);  // t = 0.5
  EXPECT_EQ(w.ticks, 1);
  frames(30);  // t = 1.0: 0.75 and 1.0
  EXPECT_EQ(w.ticks, 3);
  EXPECT_TRUE(w.isInvoking("Tick"));
  w.cancelInvoke("Tick");
  frames(60);
  EXPECT_EQ(w.ticks, 3);
  EXPECT_FALSE(w.isInvoking("Tick"));
  w.invoke("Tick", 0);
  frames(1);
  EXPECT_EQ(w.ticks, 4);
}

TEST_F(Routines, RoutinesStopByNameAndWhenTheObjectIsDeactivatedOrDestroyed) {
  Waiter& w = waiter();
  w.startRoutine("Steps");
  EXPECT_EQ(w.steps, 1);  // runs to its first wait at once
  frames(3);
  // One step at the start plus one for each of three frames.
  EXPECT_EQ(w.steps, 4);
  w.stopRoutine("Steps");
  frames(2);
  EXPECT_EQ(w.steps, 4);

  w.startRoutine("Steps");
  w.gameObject().setActive(false);
  w.gameObject().setActive(true);
  frames(2);
  // The restart raised steps from 4 to 5 before deactivation, and reactivating does not resume the
  // routine.
  EXPECT_EQ(w.steps, 5);  // deactivation ended it

  w.startRoutine("Steps");
  world->destroy(w.gameObject());
  frames(1);
  EXPECT_EQ(world->routines().count(), 0u);
}

TEST_F(Routines, AwaitingAnotherRoutineAndAConditionResumeInOrder) {
  Waiter& w = waiter();
  frames(1);
  w.startRoutine(w.Outer());
  frames(10);
  EXPECT_EQ(w.steps, 1);  // the inner routine finished after 0.1 s
  // The inner wait is over, but flag is still false, so Outer is held at its condition.
  EXPECT_EQ(w.resumedFrame, -1);
  w.flag = true;
  frames(1);
  // 1 + 10 + 1 frames have run.
  EXPECT_EQ(w.resumedFrame, 12);
}

TEST_F(Routines, UnknownRoutineOrOperationIsALogLineNotACrash) {
  Waiter& w = waiter();
  EXPECT_FALSE(w.startRoutine("Missing"));
  w.invoke("Missing", 0);
  frames(2);
  EXPECT_EQ(w.ticks, 0);
}

}  // namespace
