// The squash activity: press zones drive the slime's dents, one routine per zone.

#include <gtest/gtest.h>

#include <string>

#include "../support/LogCapture.h"
#include "../support/TraceCapture.h"
#include "SlimeWorld.h"
#include "audio/AxietyVantisSoundManager.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "slime_body/meshes/SlimeMeshes.h"
#include "platform/time/Time.h"
#include "slime_body/scale_down_Vantis.h"

using namespace platform;

namespace {

// Drives the squash component through a real pad mesh, four numbered box zones and a sound player,
// then reads back what a press did. The fixture builds that world and runs one frame. A test then
// sets the pointer, steps time in 10 ms frames and checks shape weights, collider states, the log
// or the trace. Pointer state lasts from frame to frame, so a press stays held until a test
// releases it.
constexpr double kStep = 0.01;

class ScaleDownTest : public SlimeWorld {
 protected:
  ScaleDownTest() {
    GameObject& body = world().createObject("Slime");
    skin = body.addComponent<SkinnedMeshRenderer>();
    std::string error;
    skin->setMesh(MeshLibrary::find("SlimeSquashPad", error), "SlimeSquashPad");
    // Zone names count from 1 but the array and the dents count from 0, so box "2" sits over
    // dentX[1] and dents shape 1.
    for (int n = 1; n <= 4; ++n) zones[n - 1] = &box(std::to_string(n), {SquashPadLayout::dentX[n - 1], 0, 0}, {0.6f, 0.6f, 0.6f});
    GameObject& sounds = world().createObject("SoundManager");
    player = sounds.addComponent<AxietyVantisSoundManager>();
    // 800 samples at 8000 a second make a clip of a tenth of a second.
    player->slime = std::make_shared<const AudioClip>("SlimeSquash", 8000, 1, std::vector<float>(800, 0.1f));
    squash = world().createObject("Squash").addComponent<scale_down_Vantis>();
    squash->slime = Ref<GameObject>(&body);
    world().frame(kStep);
  }
  // The instance pointer is static and outlives this test's world, so it is cleared here to keep a
  // later test from finding this one's player.
  ~ScaleDownTest() override { AxietyVantisSoundManager::instance = nullptr; }
  float weight(int shape) const { return skin->getBlendShapeWeight(shape); }
  bool zoneReady(int n) const { return zones[n - 1]->getComponent<BoxCollider>()->enabled(); }
  // Only sets the pointer; the press is seen in the next frame, so callers must step the world
  // before checking anything.
  void hold(int n) { pressAt({SquashPadLayout::dentX[n - 1], 0, 0}); }

  SkinnedMeshRenderer* skin = nullptr;
  GameObject* zones[4] = {};
  AxietyVantisSoundManager* player = nullptr;
  scale_down_Vantis* squash = nullptr;
};

TEST_F(ScaleDownTest, HoldingZoneTwoSquashesShapeOneOnceAndTheZoneIsReadyAbout2Point6sLater) {
  testing_support::LogCapture log;
  hold(2);
  world().frame(kStep);
  const double pressed = Time::time();
  EXPECT_EQ(weight(1), 100);
  EXPECT_EQ(weight(0), 0);
  EXPECT_FALSE(zoneReady(2));
  // Held on: the zone's collider is off, so the press cannot start it again.
  float lowest = 100;
  // Stays -1 if the zone is not back within 3.5 s, which then fails the check on the ready time
  // below.
  double ready = -1;
  while (Time::time() - pressed < 3.5 && ready < 0) {
    world().frame(kStep);
    // The weight may only fall or stay level; a rise would mean the held press had started a
    // second squash.
    EXPECT_LE(weight(1), lowest) << "the squash started over at " << Time::time() - pressed;
    lowest = weight(1);
    if (Time::time() - pressed < 0.49) {
      EXPECT_EQ(weight(1), 100);
    }
    if (zoneReady(2)) ready = Time::time() - pressed;
    // The press is held for the first second to try to restart the squash, then let go well before
    // the zone returns, so the returning zone finds no press on it.
    if (Time::time() - pressed > 1) release();
  }
  EXPECT_NEAR(ready, 2.6, 0.1);
  EXPECT_EQ(weight(1), 1) << "the dent is left at weight 1, not 0";
  EXPECT_TRUE(log.has(LogLevel::Info, "2"));
  // Ready again: a new press squashes it again.
  hold(2);
  world().frame(kStep);
  EXPECT_EQ(weight(1), 100);
}

TEST_F(ScaleDownTest, OtherZonesSquashAlongsideEachWithItsOwnRoutine) {
  hold(1);
  world().frame(kStep);
  // The button is still down and the pointer jumps straight to zone 4, so zone 2 is never touched
  // and must stay ready.
  moveTo({SquashPadLayout::dentX[3], 0, 0});
  world().frame(kStep);
  EXPECT_EQ(weight(0), 100);
  EXPECT_EQ(weight(3), 100);
  EXPECT_FALSE(zoneReady(1));
  EXPECT_FALSE(zoneReady(4));
  EXPECT_TRUE(zoneReady(2));
}

TEST_F(ScaleDownTest, EveryHeldFrameOnAnyColliderSquishesAndPulsesButOnlyNumberedBoxesDent) {
  GameObject& lid = box("Lid", {0, 3, 0}, {1, 1, 1});
  testing_support::TraceCapture trace;
  pressAt({0, 3, 0});
  for (int i = 0; i < 10; ++i) world().frame(kStep);
  EXPECT_TRUE(lid.getComponent<BoxCollider>()->enabled());
  for (int shape = 0; shape < 4; ++shape) EXPECT_EQ(weight(shape), 0);
  EXPECT_EQ(trace.count("haptic"), 10u);
  size_t squishes = 0;
  // Counts by clip name, so any other sound played in those frames does not add to the ten.
  for (const auto& line : trace.of("audio", "play")) squishes += line.value("clip", "") == "SlimeSquash";
  EXPECT_EQ(squishes, 10u);
  // A held press that misses everything does nothing at all.
  trace.clear();
  moveTo({0, -4, 0});
  for (int i = 0; i < 5; ++i) world().frame(kStep);
  EXPECT_EQ(trace.count("haptic"), 0u);
  EXPECT_EQ(trace.count("audio", "play"), 0u);
}

TEST_F(ScaleDownTest, OnlyWholeNumbersFromOneNameAZone) {
  struct Case {
    const char* name;
    int zone;
  };
  // The whole name must be a positive number: "2a" and " 3" give 0, which means no zone. There is
  // no upper limit, so "12" gives 12 although the pad has four dents.
  for (Case c : {Case{"1", 1}, Case{"4", 4}, Case{"12", 12}, Case{"0", 0}, Case{"-2", 0}, Case{"2a", 0}, Case{"", 0},
                 Case{" 3", 0}, Case{"Lid", 0}})
    EXPECT_EQ(scale_down_Vantis::zoneNumber(c.name), c.zone) << '"' << c.name << '"';
}

}  // namespace
