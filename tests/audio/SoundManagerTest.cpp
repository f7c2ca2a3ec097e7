/*
 * Exercises the sound manager through its static calls and checks the result in three places: the
 * state of its two audio sources, the trace of audio operations and the log. The manager under
 * test is reached through the static pointer SoundManager::soundMan, so a test that needs a
 * second, fresh manager must first destroy the old one and run a frame. Time advances only through
 * frames(), at 60 frames a second, which lets delays, clip ends and fades be checked to the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "../support/LogCapture.h"
#include "../support/TestClips.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "audio/SoundManager.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;
using testing_support::clipOf;
using testing_support::LogCapture;
using testing_support::TraceCapture;
using testing_support::WorldTest;

namespace {

// Loads a real clip from the audio library. A failure is recorded with the library's own message
// and the null clip is still returned, so the caller goes on.
AudioClipRef generated(const std::string& name) {
  std::string error;
  AudioClipRef clip = AudioLibrary::load(name, error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

class SoundManagerTest : public WorldTest {
 protected:
  SoundManagerTest() { frames(1); }  // past the first frame, which starts the clocks at zero

  // Adds the component first and fills its lists afterwards, which works because clips are looked
  // up when a sound is requested. The default object name is the one a test searches for later.
  SoundManager& makeManager(const std::string& objectName = "SoundManager") {
    auto* m = world->createObject(objectName).addComponent<SoundManager>();
    m->sounds = {glue, punch, clipOf("SlimeJiggle", 1.0), longFx};
    m->music = {bg};
    return *m;
  }
  // Looked up through the static pointer on each call, so it follows a manager that was replaced.
  // There must be one, since null is not checked.
  AudioSource& sfx() { return *SoundManager::soundMan->sfxAudio.get(); }
  AudioSource& music() { return *SoundManager::soundMan->musicAudio.get(); }

  AudioClipRef glue = clipOf("Glue", 0.5);
  AudioClipRef punch = clipOf("SlimePunch", 0.25);
  AudioClipRef longFx = clipOf("shavingCream", 2.0);
  AudioClipRef bg = clipOf("Bg", 0.5);
  TraceCapture trace;
  LogCapture log;
};

TEST_F(SoundManagerTest, EffectsPlayOnceWhileMusicLoopsAndBothSurviveASceneChange) {
  makeManager();
  SoundManager::PlayMusic("Bg");
  SoundManager::PlaySfx("Glue");
  EXPECT_FALSE(sfx().playOnAwake);
  EXPECT_FALSE(music().playOnAwake);
  // Stands in for a scene change: both sources must still be there afterwards and the music must
  // go on.
  world->destroyAllExceptKept();
  frames(90);  // 1.5 s: the 0.5 s effect has ended, the 0.5 s track has wrapped around
  ASSERT_NE(SoundManager::soundMan, nullptr);
  EXPECT_FALSE(sfx().isPlaying());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(trace.count("audio"), 0u) << "its sources write only sfx and music lines";
  ASSERT_EQ(trace.of("sfx").size(), 1u);
  EXPECT_EQ(trace.of("sfx")[0]["clip"], "Glue");
  EXPECT_EQ(trace.of("sfx")[0]["op"], "play");
  EXPECT_EQ(trace.count("music", "play"), 1u);
}

TEST_F(SoundManagerTest, ASecondManagerLogsAnErrorAndDestroysItsOwnObject) {
  SoundManager& first = makeManager();
  SoundManager::PlayMusic("Bg");
  world->createObject("Returning").addComponent<SoundManager>();
  EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"More than one SoundManager found in the scene"});
  // The duplicate is removed with the next frame, not inside addComponent.
  frames(1);
  EXPECT_EQ(world->find("Returning"), nullptr);
  EXPECT_EQ(SoundManager::soundMan, &first);
  EXPECT_TRUE(music().isPlaying());
  // The count shows that the second manager left no extra sources on the first one's object.
  EXPECT_EQ(world->find("SoundManager")->components().size(), 3u) << "the manager and its own two sources";
}

// The order of the cases matters. Those without a manager come first, and the first case that
// needs one creates it for all the rest.
TEST_F(SoundManagerTest, RequestsThatCannotPlayWarnAndLeaveTheSourcesAsTheyWere) {
  const std::string noManager = "Attempt to play a sound with no SoundManager in the scene";
  struct Case {
    const char* what;
    // Says whether the case needs a manager. When false, the case relies on none having been made
    // so far.
    bool withManager;
    std::function<void()> call;
    std::string warning;
  };
  const Case cases[] = {
      {"PlaySfx without a manager", false, [] { SoundManager::PlaySfx("Glue"); }, noManager},
      {"delayed PlaySfx without a manager", false, [] { SoundManager::PlaySfx("Glue", 0.5f); }, noManager},
      {"PlaySfx of a clip without a manager", false, [this] { SoundManager::PlaySfx(glue); }, noManager},
      {"PlayMusic without a manager", false, [] { SoundManager::PlayMusic("Bg"); }, noManager},
      {"other letter case", true, [] { SoundManager::PlaySfx("slimepunch"); }, "No sound clip found with name slimepunch"},
      {"a prefix of a name", true, [] { SoundManager::PlaySfx("Slime"); }, "No sound clip found with name Slime"},
      {"delayed, unknown", true, [] { SoundManager::PlaySfx("Oil", 1.0f); }, "No sound clip found with name Oil"},
      {"music name as an effect", true, [] { SoundManager::PlaySfx("Bg"); }, "No sound clip found with name Bg"},
      {"effect name as music", true, [] { SoundManager::PlayMusic("Glue"); }, "No sound clip found with name Glue"},
  };
  for (const Case& c : cases) {
    if (c.withManager && !SoundManager::soundMan) {
      makeManager();
      // Gives the effects source a known, long clip, so that a failed request which swapped it
      // would be noticed.
      SoundManager::PlaySfx("shavingCream");
    }
    // Cleared after the setup, so that only what the request itself writes is counted.
    log.clear();
    trace.clear();
    c.call();
    EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{c.warning}) << c.what;
    EXPECT_EQ(trace.count("sfx"), 0u) << c.what;
    if (c.withManager) {
      EXPECT_EQ(sfx().clip, longFx) << c.what;
      EXPECT_FALSE(music().isPlaying()) << c.what;
    }
  }
  // Unguarded requests without a manager are simply ignored.
  SoundManager::soundMan->gameObject().world().destroy(SoundManager::soundMan->gameObject());
  // The manager is gone only after a frame has run, and the calls below need it gone.
  frames(1);
  log.clear();
  SoundManager::PauseMusic(0.5f);
  SoundManager::UnpauseMusic();
  SoundManager::PlaySfxClip(glue);
  SoundManager::PlaySfxOneShot(glue);
  SoundManager::PlaySfxInDrag(glue);
  SoundManager::StopSfx();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerTest, NamedLookupTakesTheFirstClipOfThatNameAndClipObjectsSayPlaySfxIn) {
  makeManager();
  AudioClipRef shorter = clipOf("Glue", 0.1);
  // Both clips are now called "Glue". The one earlier in the list, half a second long, has to win
  // the lookup by name, while passing the clip object reaches the shorter one.
  SoundManager::soundMan->sounds.push_back(shorter);
  SoundManager::PlaySfx("Glue");
  EXPECT_EQ(sfx().clip, glue);
  SoundManager::PlaySfx(shorter);
  EXPECT_EQ(sfx().clip, shorter);
  EXPECT_TRUE(log.has(LogLevel::Info, "Play sfx in"));
}

TEST_F(SoundManagerTest, DelayedEffectStartsHalfASecondLater) {
  makeManager();
  SoundManager::soundMan->sounds = {generated("SlimeJiggle")};
  SoundManager::PlaySfx("SlimeJiggle", 0.5f);
  EXPECT_EQ(sfx().clip->name(), "SlimeJiggle");
  // The delay is 30 frames. After 29 the clip is assigned but stands at zero, and two more frames
  // take it just past its start.
  frames(29);
  EXPECT_DOUBLE_EQ(sfx().time(), 0.0);
  frames(2);
  EXPECT_GT(sfx().time(), 0.0);
  EXPECT_LT(sfx().time(), 2.0 / 60);
  EXPECT_TRUE(sfx().isPlaying());
}

// Calls the drag sound on each frame, as a drag would. The clip lasts 15 frames, so of 40 calls
// only numbers 0, 15 and 30 may start it and the others must leave it playing.
TEST_F(SoundManagerTest, DragPlaysTheClipThroughBeforeStartingItAgain) {
  makeManager();
  sfx().setVolume(0.3f);
  std::vector<int> startedAt;
  for (int call = 0; call < 40; ++call) {
    // Comparing the count of play lines before and after the call tells whether this very call
    // started the clip.
    size_t before = trace.count("sfx", "play");
    SoundManager::PlaySfxInDrag(punch);  // 0.25 s: 15 frames
    if (trace.count("sfx", "play") > before) startedAt.push_back(call);
    frames(1);
  }
  EXPECT_EQ(startedAt, (std::vector<int>{0, 15, 30}));
  // The volume was set to 0.3 above, so the drag sound must have put it back to full.
  EXPECT_FLOAT_EQ(sfx().volume, 1.0f);
  // Another effect playing counts too: the drag sound waits for it.
  SoundManager::PlaySfx("shavingCream");
  SoundManager::PlaySfxInDrag(punch);
  EXPECT_EQ(sfx().clip, longFx);
}

TEST_F(SoundManagerTest, OneShotOverlaysWhileANewEffectReplacesTheCurrentOne) {
  makeManager();
  SoundManager::PlaySfx("shavingCream");
  frames(6);
  SoundManager::PlaySfxOneShot(punch);
  frames(6);
  EXPECT_EQ(sfx().clip, longFx);
  // 12 frames at 60 a second. A restart caused by the one-shot would leave only 0.1 here.
  EXPECT_NEAR(sfx().time(), 0.2, 1e-9) << "the current effect played on under the one-shot";
  EXPECT_EQ(trace.of("sfx", "oneshot").at(0)["clip"], "SlimePunch");
  SoundManager::PlaySfxClip(glue);
  EXPECT_EQ(sfx().clip, glue);
  EXPECT_DOUBLE_EQ(sfx().time(), 0.0);
  SoundManager::StopSfxNow();
  EXPECT_FALSE(sfx().isPlaying());
  EXPECT_EQ(trace.of("sfx").back()["op"], "stop");
}

TEST_F(SoundManagerTest, LoopingEffectsRunUntilStopped) {
  makeManager();
  // Set before the effect starts. The clip lasts 0.25 seconds, so after 60 frames it would long be
  // over if it did not loop.
  SoundManager::PlaySfxInLoop(true);
  SoundManager::PlaySfx("SlimePunch");
  frames(60);
  EXPECT_TRUE(sfx().isPlaying());
  SoundManager::StopSfx();
  EXPECT_FALSE(sfx().isPlaying());
}

TEST_F(SoundManagerTest, PauseAtOnceOrFadeLinearlyInRealTimeEvenWhenTheGameIsPaused) {
  // With a time scale of 0 the game's own clock stands still, and the fade must take just as long.
  for (float timeScale : {1.0f, 0.0f}) {
    makeManager();
    Time::setTimeScale(timeScale);
    SoundManager::PlayMusic("Bg");
    SoundManager::PauseMusic(0.0f);
    EXPECT_TRUE(music().isPaused()) << "scale " << timeScale;
    // An immediate pause leaves the volume where PlayMusic put it. Unpausing, by contrast, sets it
    // to full, which is where the fade below begins.
    EXPECT_FLOAT_EQ(music().volume, 0.6f);

    SoundManager::UnpauseMusic();
    EXPECT_FLOAT_EQ(music().volume, 1.0f);
    SoundManager::PauseMusic(0.5f);
    for (int k = 1; k < 30; ++k) {
      frames(1);
      ASSERT_TRUE(music().isPlaying()) << "scale " << timeScale << " frame " << k;
      // Half a second is 30 frames, so each one takes off a thirtieth: after 15 frames the volume
      // is 0.5.
      EXPECT_NEAR(music().volume, 1.0 - k / 30.0, 1e-4) << "scale " << timeScale << " frame " << k;
    }
    frames(2);
    EXPECT_TRUE(music().isPaused()) << "scale " << timeScale;
    EXPECT_LE(music().volume, 1.0 / 30 + 1e-4) << "the last volume set stays";
    auto ops = trace.of("music");
    ASSERT_GE(ops.size(), 2u);
    // The last two lines are enough: the fade is traced when it begins, the pause once it is done.
    EXPECT_EQ(ops[ops.size() - 2]["op"], "fade");
    EXPECT_EQ(ops.back()["op"], "pause");

    // The next round makes its own manager, which would be rejected as a duplicate if this one
    // were still there.
    SoundManager::soundMan->gameObject().world().destroy(SoundManager::soundMan->gameObject());
    frames(1);
    // The time scale is global and would otherwise carry over into later tests.
    Time::setTimeScale(1);
  }
}

TEST_F(SoundManagerTest, PlayMusicRestartsFromTheBeginningAtSixTenthsAfterOrDuringAFade) {
  // The fade takes 30 frames, so 40 means it has ended and paused the music, while 10 catches it a
  // third of the way down.
  for (int fadeFramesBeforeRestart : {40, 10}) {
    makeManager();
    // Three seconds long, so the position does not wrap during the test and 1.0 after the restart
    // has only one meaning.
    SoundManager::soundMan->music = {clipOf("Bg", 3.0)};
    SoundManager::PlayMusic("Bg");
    frames(60);
    SoundManager::PauseMusic(0.5f);
    frames(fadeFramesBeforeRestart);
    SoundManager::PlayMusic("Bg");
    EXPECT_DOUBLE_EQ(music().time(), 0.0);
    // Long enough for a leftover fade to have run out. If the restart did not cancel it, the music
    // would be paused or too quiet by now.
    frames(60);
    EXPECT_TRUE(music().isPlaying()) << "restart after " << fadeFramesBeforeRestart << " frames of fade";
    EXPECT_FLOAT_EQ(music().volume, 0.6f) << "restart after " << fadeFramesBeforeRestart << " frames of fade";
    EXPECT_NEAR(music().time(), 1.0, 1e-9);
    SoundManager::soundMan->gameObject().world().destroy(SoundManager::soundMan->gameObject());
    frames(1);
  }
}

TEST_F(SoundManagerTest, UnpauseResumesWhereThePauseLeftOff) {
  makeManager();
  SoundManager::soundMan->music = {clipOf("Bg", 3.0)};
  SoundManager::PlayMusic("Bg");
  frames(30);
  SoundManager::PauseMusic(0);
  frames(30);
  SoundManager::UnpauseMusic();
  frames(1);
  // 30 frames before the pause and one after it. Had the paused frames counted, this would be 61 /
  // 60.
  EXPECT_NEAR(music().time(), 31.0 / 60, 1e-9);
  EXPECT_EQ(trace.of("music").back()["op"], "unpause");
}

TEST_F(SoundManagerTest, SceneDataFillsTheListsAndButtonsCallTheOperationsByName) {
  // The objects are created dormant and brought to life in a second step, as with a loaded scene.
  // The lists hold clip names, which have to be turned into clips on the way.
  auto objects = SceneLoader::createDormant(*world, nlohmann::json::parse(R"([
    {"name": "Sound", "components": [
      {"type": "SoundManager", "sounds": ["SlimePunch", "SlimeJiggle"], "music": ["Bg"]}]}
  ])"), "test scene");
  world->bringToLife(objects);
  GameObject& sound = *world->find("Sound");
  // The argument is wrapped in std::string because the message carries a typed value, and a bare
  // literal would arrive as a character pointer.
  EXPECT_TRUE(sound.sendMessage("PlaySfx", std::string("SlimeJiggle")));
  EXPECT_TRUE(sound.sendMessage("PlayMusic", std::string("Bg")));
  EXPECT_TRUE(sound.sendMessage("PauseMusic", 0.5f));
  EXPECT_EQ(sfx().clip->name(), "SlimeJiggle");
  EXPECT_EQ(music().clip->name(), "Bg");
  EXPECT_EQ(trace.of("music").back()["op"], "fade");
}

}  // namespace
