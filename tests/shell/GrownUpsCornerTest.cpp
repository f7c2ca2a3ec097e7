// The grown-ups' corner: reached by holding the gear and passing the gate; its settings survive a
// restart and silence what they say at once; "start again" forgets the child's progress only.

#include <gtest/gtest.h>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "platform/app/Application.h"
#include "platform/app/PlayerSettings.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UiInput.h"
#include "shell/GrownUpsCorner.h"
#include "shell/ParentalGate.h"
#include "shell/SettingToggle.h"

using namespace platform;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

// Builds the corner from the game's own prefab, so the names the tests look up, such as Gear and
// Music, are those in the shipped assets.
class Corner : public testing_support::WorldTest {
 protected:
  Corner() {
    Assets::setRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    // Settings outlive a test's world, so each test starts from the defaults; a row left off by
    // one test would otherwise flip the wrong way in the next.
    PlayerSettings::reset();
    corner = Resources::instantiate("GrownUpsCorner")->getComponent<GrownUpsCorner>();
    frames(1);
  }
  // Presses on the gear's centre for the given time at 60 frames a second, so 0.5 s is 30 frames
  // and 2.2 s is 132, then runs one more frame for the release to be seen. A failed ASSERT here
  // leaves this helper alone, and the calling test goes on.
  void holdGear(double seconds) {
    auto at = ui::UiInput::centreOf("Gear");
    ASSERT_TRUE(at);
    Input::setPointer(*at);
    Input::setPointerButton(0, true);
    frames(static_cast<int>(seconds * 60));
    Input::setPointerButton(0, false);
    frames(1);
  }
  // The rows sit in a panel that may be closed, so the search has to include inactive objects.
  SettingToggle* row(const char* name) { return world->findIncludingInactive(name)->getComponent<SettingToggle>(); }
  GrownUpsCorner* corner = nullptr;
};

TEST_F(Corner, TheGearMustBeHeldAndTheGatePassedBeforeTheCornerOpens) {
  struct Case {
    GateMode gate;
    double hold;
    bool opens;
  };
  // Each of the two conditions is missed in turn: a short hold with a passing gate, then a long
  // hold with a failing one. The middle case meets both and opens.
  for (Case c : {Case{GateMode::Pass, 0.5, false}, Case{GateMode::Pass, 2.2, true}, Case{GateMode::Fail, 2.2, false}}) {
    LaunchOptions::current().gate = c.gate;
    // Closes the panel left open by the case before, which would otherwise count as opened by this
    // hold.
    corner->Close();
    holdGear(c.hold);
    EXPECT_EQ(corner->panel->activeSelf(), c.opens) << "held " << c.hold << " s";
  }
  LaunchOptions::current().gate = GateMode::Ask;
  corner->Close();
  holdGear(2.2);
  EXPECT_FALSE(corner->panel->activeSelf());
  ASSERT_TRUE(ParentalGate::asking()) << "the gate asks first";
  // The answer goes in as text, as if typed, and opens the panel at once without another hold or
  // frame.
  ParentalGate::asking()->Answer(std::to_string(ParentalGate::asking()->rightAnswer()));
  EXPECT_TRUE(corner->panel->activeSelf());
}

TEST_F(Corner, RowsFlipTheirSettingAndFullScreenAndShowTheState) {
  testing_support::TraceCapture trace;
  for (const char* name : {"Music", "Sounds", "Buzz", "Ads", "Fullscreen"}) {
    SettingToggle* t = row(name);
    ASSERT_TRUE(t) << name;
    const bool before = t->isOn();
    t->Toggle();
    EXPECT_NE(t->isOn(), before) << name;
    EXPECT_EQ(t->state->text, t->isOn() ? "On" : "Off") << name;
  }
  // The row called Buzz drives the Haptics setting; it was on after the reset, so one flip turns
  // it off.
  EXPECT_FALSE(PlayerSettings::on(PlayerSetting::Haptics));
  EXPECT_TRUE(Application::isFullscreen());
  EXPECT_EQ(trace.count("fullscreen"), 1u);
  // Full screen belongs to the application and not to PlayerSettings, so the fixture's reset does
  // not undo it. The trace is counted first because this call may add a line.
  Application::setFullscreen(false);
}

// Progress is stored once as a number and once as text, so both kinds must be forgotten, while the
// Ads choice must survive the same wipe.
TEST_F(Corner, StartingAgainAsksFirstThenForgetsProgressButKeepsTheGrownUpsSettings) {
  Store::setInt("slimePaint", 1);
  Store::setString("MagnaticSlime", "Watched");
  PlayerSettings::set(PlayerSetting::Ads, false);
  corner->StartAgain();
  EXPECT_TRUE(corner->confirm->activeSelf());
  corner->CancelStartAgain();
  EXPECT_EQ(Store::getInt("slimePaint"), 1) << "no answers nothing";
  corner->StartAgain();
  corner->ConfirmStartAgain();
  EXPECT_FALSE(Store::hasKey("slimePaint"));
  EXPECT_FALSE(Store::hasKey("MagnaticSlime"));
  EXPECT_FALSE(PlayerSettings::on(PlayerSetting::Ads)) << "the grown-ups' choice stays";
}

// Through the real title screen, twice with one store: what a row turns off stays off after a
// restart, and turned back on is heard (or shown) again.
TEST(CornerRun, EachSettingSurvivesARestartAndSilencesWhatItSays) {
  struct Case {
    const char* row;
    const char* probe;  // script lines of the second run
    // A plain function pointer: the checks below capture nothing, and the unary plus turns each
    // lambda into one.
    bool (*silenced)(const testing_support::GameRun&);
  };
  // The first play of Bg decides. With no such line the answer is false, so music that never
  // started does not pass for muted.
  auto bgMuted = [](const testing_support::GameRun& r) {
    for (auto& l : r.events("music"))
      if (l.value("clip", "") == "Bg" && l.value("op", "") == "play") return l.value("muted", false);
    return false;
  };
  auto punchMuted = [](const testing_support::GameRun& r) {
    for (auto& l : r.events("sfx"))
      if (l.value("clip", "") == "SlimePunch") return l.value("muted", false);
    return false;
  };
  // Works the other way round from the two above: silence here means that no interstitial or
  // banner line exists. Rewarded videos are not counted.
  auto noAds = [](const testing_support::GameRun& r) {
    for (auto& l : r.events("ad"))
      if (l.value("kind", "") == "interstitial" || l.value("kind", "") == "banner") return false;
    return true;
  };
  // Music and ads start with the title by themselves; a sound effect has to be asked for, hence
  // the one probe line.
  const Case cases[] = {{"Music", "", +bgMuted}, {"Sounds", "call SoundManager PlaySfx SlimePunch\n", +punchMuted},
                        {"Ads", "", +noAds}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string store = (dir.path() / "store.sqlite").string();
    const std::vector<std::string> args = {"--scene", "MainMenuSlim", "--store", store, "--gate", "pass"};
    const std::string flip = std::string("call GrownUpsCorner Open\ncall ") + c.row + " Toggle\nframes 2\n";
    // The probe runs before the flip, so each run shows the setting as the store gave it. Run one
    // hears it and turns it off, run two is silent and turns it on, run three hears it again.
    auto first = runGame(args, "frames 5\n" + std::string(c.probe) + flip);
    ASSERT_EQ(first.status, 0) << first.stderrText;
    EXPECT_FALSE(c.silenced(first)) << c.row << " is on at first";
    auto second = runGame(args, "frames 5\n" + std::string(c.probe) + flip);
    EXPECT_TRUE(c.silenced(second)) << c.row << " off after a restart";
    auto third = runGame(args, "frames 5\n" + std::string(c.probe));
    EXPECT_FALSE(c.silenced(third)) << c.row << " on again";
    for (auto* run : {&first, &second, &third}) EXPECT_TRUE(run->events("error").empty()) << c.row;
  }
  // The command-line switch must mute the music too, with no row flipped beforehand.
  auto muted = runGame({"--scene", "MainMenuSlim", "--mute"}, "frames 5\n");
  EXPECT_TRUE(bgMuted(muted)) << "--mute";
}

}  // namespace
