// Each slime-body activity scene played headless with a script, checked through its trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "../support/RunGame.h"

using nlohmann::json;
using testing_support::GameRun;
using testing_support::runGame;

namespace {

// Runs whole activity scenes headless from a text script and judges them by the events they trace.
// A script mixes pointer commands, waits and dumps; each dump of an object adds one entry to its
// list, so a test reads them back by position in script order. This helper applies the checks
// common to all scenes: exit status 0, no error event, and exactly one scene event, so a script
// that changes scene cannot use it. It records failures without stopping, and the caller still
// gets the run.
GameRun playScene(const std::string& scene, const std::string& script) {
  GameRun run = runGame({"--scene", scene}, script);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.events("error").empty()) << run.events("error").front().dump();
  EXPECT_EQ(run.events("scene").size(), 1u);
  return run;
}

// Keeps trace order, so comparing with {"play", "stop"} also proves that the sound started just
// once and was not restarted while held.
std::vector<std::string> audioOps(const GameRun& run, const std::string& object) {
  std::vector<std::string> ops;
  for (const json& a : run.events("audio"))
    if (a["object"] == object) ops.push_back(a["op"]);
  return ops;
}

TEST(SlimeScenesRun, StretchPullsLevelToTwoThenSnapsBackAndRecoils) {
  const GameRun run = playScene("slime stretch", R"(frames 2
pressw 0.8 0.2
frames 2
movew 3 0.2
frames 5
dump SlimeStrand
movew 0.8 4
frames 3
dump SlimeStrand
release
frames 1
dump SlimePiece
wait 0.3
dump SlimeStrand
)");
  // The three dumps are the level pull, the pull upwards, and 0.3 s after the release.
  const auto strand = run.dumpsOf("SlimeStrand");
  ASSERT_EQ(strand.size(), 3u);
  EXPECT_NEAR(strand[0]["stretch"].get<float>(), 2, 1e-5f);
  EXPECT_LT(strand[1]["stretch"].get<float>(), 1) << "pulled upwards, it stretches less";
  EXPECT_LT(strand[2]["stretch"].get<float>(), -0.5f) << "the recoil ends in a slight squash";
  const auto piece = run.dumpsOf("SlimePiece");
  ASSERT_EQ(piece.size(), 1u);
  // One frame after the release the piece is already back at the point where the script first
  // pressed.
  EXPECT_NEAR(piece[0]["position"][0].get<float>(), 0.8f, 1e-5f);
  EXPECT_NEAR(piece[0]["position"][1].get<float>(), 0.2f, 1e-5f);
  EXPECT_EQ(audioOps(run, "slime_s"), (std::vector<std::string>{"play", "stop"}));
}

TEST(SlimeScenesRun, MagnetsLandOnThePressSwellTheSlimeAndDrawSpikesWhenLifted) {
  const GameRun run = playScene("magnet and slime", R"(frames 2
tap ClickArea
frames 30
dump Magnets
dump MagneticLayer
drag Magnets 0 7 0.5
dump Magnets
dump SpikeLayer
)");
  const auto magnets = run.dumpsOf("Magnets");
  ASSERT_EQ(magnets.size(), 2u);
  const float landed = magnets[0]["position"][1].get<float>();
  EXPECT_LT(landed, 3.5f) << "the magnets did not come down to the slime";
  const auto swell = run.dumpsOf("MagneticLayer");
  ASSERT_EQ(swell.size(), 1u);
  // Passing 10 at that rate takes more than 20 frames of resting magnets, out of the 30 the script
  // runs.
  EXPECT_GT(swell[0]["blend"][0].get<float>(), 10);  // 0.5 a frame under the resting magnets
  const float lift = magnets[1]["position"][1].get<float>() - landed;
  // A lift above 1 makes the expected spike weight more than 3, well clear of the 0.5 tolerance
  // used below.
  ASSERT_GT(lift, 1);
  ASSERT_LT(lift, 14);
  const auto spikes = run.dumpsOf("SpikeLayer");
  // Spikes grow by 3 for each unit of height above the landing point, so a lift of 5 gives 15.
  EXPECT_NEAR(spikes[0]["blend"][0].get<float>(), 3 * lift, 0.5f);
  EXPECT_EQ(audioOps(run, "MagneticField").front(), "play");
}

TEST(SlimeScenesRun, HoldingThePonytailEmptiesTheBallInEightyFramesAndDropsTheRopes) {
  const GameRun run = playScene("rope", R"(frames 2
dump Rope1
press 640 200
frames 40
dump SlimeBall
dump Rope1
frames 40
dump SlimeBall
dump Lift
frames 1
release
wait 1.2
dump Lift
dump Hair0
dump Hair4
)");
  const auto ball = run.dumpsOf("SlimeBall");
  ASSERT_EQ(ball.size(), 2u);
  // From 40 to 0 over the second 40 frames is a fall of 1 a frame.
  EXPECT_EQ(ball[0]["blend"][0].get<float>(), 40);
  EXPECT_EQ(ball[1]["blend"][0].get<float>(), 0);
  const auto rope = run.dumpsOf("Rope1");
  EXPECT_NEAR(rope[0]["ropeLength"].get<float>(), 0.1f, 1e-5f);
  // Paying out at 0.5 a second for 40 frames of 1/60 s adds a third, so the rope must be longer
  // than about 0.43.
  EXPECT_GT(rope[1]["ropeLength"].get<float>(), 0.1f + 40 * 0.5f / 60);
  const auto lift = run.dumpsOf("Lift");
  // Taken right after the 80th held frame: the ball is empty but the ropes have not moved yet. The
  // script then holds one more frame before it releases.
  EXPECT_NEAR(lift[0]["localPosition"][1].get<float>(), -0.4f, 1e-5f) << "dropped before the ball was empty";
  EXPECT_NEAR(lift[1]["localPosition"][1].get<float>(), -60, 1e-3f);
  EXPECT_EQ(audioOps(run, "slime_s"), (std::vector<std::string>{"play", "stop"}));
  // The ponytail hangs from its root, its tip below it, about its length away.
  const float rootY = run.dumpsOf("Hair0")[0]["position"][1].get<float>();
  const float tipY = run.dumpsOf("Hair4")[0]["position"][1].get<float>();
  EXPECT_LT(tipY, rootY - 0.8f);
}

TEST(SlimeScenesRun, SquashingAZoneDentsTheSlimeUntilItRelaxesAndThePressKeepsSquishing) {
  const GameRun run = playScene("SMScene11stick", R"(frames 2
pressw -0.35 0.3
wait 0.3
dump SquashSlime
dump 2
release
wait 4
dump SquashSlime
dump 2
)");
  const auto pad = run.dumpsOf("SquashSlime");
  ASSERT_EQ(pad.size(), 2u);
  // Zone 2 is the second entry, as the weights count from 0; the other three must stay untouched.
  EXPECT_EQ(pad[0]["blend"], (json{0.0, 100.0, 0.0, 0.0}));
  EXPECT_EQ(pad[1]["blend"], (json{0.0, 1.0, 0.0, 0.0}));
  const auto zone = run.dumpsOf("2");
  EXPECT_FALSE(zone[0]["enabled"]["BoxCollider"].get<bool>());
  EXPECT_TRUE(zone[1]["enabled"]["BoxCollider"].get<bool>());
  // 0.3 s of holding is about 18 frames, so more than 15 pulses means one on nearly every frame.
  EXPECT_GT(run.events("haptic").size(), 15u);
  // Counts every audio operation on that object, not just plays, so each pulse must pair with
  // exactly one.
  EXPECT_EQ(run.events("haptic").size(), audioOps(run, "efxIndependentGO").size());
}

TEST(SlimeScenesRun, PokingDentsTheSlimeWithASquelchThatStopsOnReleaseAndTheCameraTurns) {
  const GameRun run = playScene("slime stainer", R"(frames 2
pressw 0 0.5
frames 20
dump PokeSlime
release
wait 3
dump PokeSlime
call PokeController OnClickBtnAngle2
wait 0.7
dump Camera
)");
  const auto slime = run.dumpsOf("PokeSlime");
  ASSERT_EQ(slime.size(), 2u);
  EXPECT_GT(slime[0]["deformation"].get<float>(), 0.02f);
  // Read 3 s after the release, which is the time the surface gets to settle.
  EXPECT_LT(slime[1]["deformation"].get<float>(), 1e-3f) << "the dent did not spring back";
  EXPECT_EQ(audioOps(run, "slime_s"), (std::vector<std::string>{"play", "stop"}));
  const auto cam = run.dumpsOf("Camera");
  // The script calls the angle method by name and waits 0.7 s, so the camera must have reached its
  // new state and height by then.
  EXPECT_EQ(cam[0]["animator"]["state"], "Cam2");
  EXPECT_NEAR(cam[0]["position"][1].get<float>(), 5.5f, 1e-3f);
}

}  // namespace
