/*
 * Drives the sound manager's operations and checks which of its three sources they change and how.
 * The fixture builds a live manager with effects, music and background sources, while a trace
 * capture counts started sounds and a log capture collects warnings. Timed behaviour is checked by
 * stepping frames of 1/60 s, so a 0.25 s clip lasts 15 frames. Managers share a static instance
 * pointer, so tests that need a second one must mind whether the first is still alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "../support/LogCapture.h"
#include "../support/TestClips.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "audio/AxietyVantisSoundManager.h"

using namespace platform;
using testing_support::clipOf;
using testing_support::LogCapture;
using testing_support::TraceCapture;
using testing_support::WorldTest;

namespace {

class ActivityPlayer : public WorldTest {
 protected:
  // Members are initialised before this body runs, so the clips are ready and both captures
  // already watch while the manager is created.
  ActivityPlayer() {
    frames(1);
    player = &makePlayer("Sounds", true);
  }

  // Set up as in the scene editor: fields first, then the object comes alive.
  AxietyVantisSoundManager& makePlayer(const std::string& name, bool withSources) {
    GameObject& o = world->createObjectDormant(name);
    auto* p = o.addComponent<AxietyVantisSoundManager>();
    p->slime = clipOf("SlimeSquash", 0.5);
    // Without sources the three fields stay empty, which is what the missing-source test needs.
    if (withSources) {
      p->efxSource = sourceOn(name + "Efx");
      p->musicSource = sourceOn(name + "Music");
      p->efxBackgrondSource = sourceOn(name + "Bg");
    }
    world->bringToLife({&o});
    return *p;
  }
  AudioSource* sourceOn(const std::string& name) {
    auto* s = world->createObject(name).addComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }
  AudioSource& efx() { return *player->efxSource.get(); }
  AudioSource& musicSource() { return *player->musicSource.get(); }
  AudioSource& background() { return *player->efxBackgrondSource.get(); }
  enum Which { Efx, Bg, Music };
  AudioSource& sourceOf(Which w) { return w == Efx ? efx() : w == Bg ? background() : musicSource(); }
  // An object marked for destruction can still be in the world's list, so it is skipped. The
  // result keeps the world's order, and the overlap test relies on the later sound being at index
  // 1.
  std::vector<GameObject*> independentSounds() const {
    std::vector<GameObject*> out;
    for (auto& o : world->objects())
      if (o->name() == "efxIndependentGO" && !o->pendingDestroy()) out.push_back(o.get());
    return out;
  }

  AxietyVantisSoundManager* player = nullptr;
  AudioClipRef tap = clipOf("ButtonClick", 0.25);
  AudioClipRef longClip = clipOf("SlimeStretch", 5.0);
  TraceCapture trace;
  LogCapture log;
};

TEST_F(ActivityPlayer, IndependentSoundsOverlapAndEachGoesWhenItsClipEnds) {
  player->PlayIndependentSound(clipOf("SlimeSquash", 0.5));
  frames(6);
  player->PlayIndependentSound(clipOf("SlimeSquish", 0.25));
  ASSERT_EQ(independentSounds().size(), 2u);
  for (GameObject* o : independentSounds()) EXPECT_TRUE(o->getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(efx().clip == nullptr) << "the effects source is left alone";

  // The second sound began at frame 6 and lasts 15 frames, so it is still playing at frame 20 and
  // gone at 21. Nine more frames reach 30, where the first sound's 0.5 s are over.
  frames(14);  // the second clip's last frame
  ASSERT_EQ(independentSounds().size(), 2u);
  EXPECT_TRUE(independentSounds()[1]->getComponent<AudioSource>()->isPlaying());
  frames(1);
  ASSERT_EQ(independentSounds().size(), 1u);
  EXPECT_EQ(independentSounds()[0]->getComponent<AudioSource>()->clip->name(), "SlimeSquash");
  frames(9);  // 0.5 s after the first call
  EXPECT_TRUE(independentSounds().empty());
  EXPECT_EQ(trace.count("audio", "play"), 2u);
}

TEST_F(ActivityPlayer, TheCleanUpRunsAsTheNamedRoutine) {
  player->PlayIndependentSound(tap);
  // Removal depends on a routine that can be stopped by this name. With it stopped, the object is
  // still there after 30 frames, twice the clip's length.
  player->stopRoutine("destroyEfxIndependentGO");
  frames(30);
  EXPECT_EQ(independentSounds().size(), 1u);
}

TEST_F(ActivityPlayer, DragSoundPlaysThroughBeforeStartingAgain) {
  std::vector<int> startedAt;
  for (int call = 0; call < 40; ++call) {
    // A call made while the clip plays starts nothing, so a real start shows as a growing count of
    // play lines. With one call per frame, starts fall at 0, 15 and 30; the next would be at 45,
    // beyond the 40 calls.
    size_t before = trace.count("audio", "play");
    player->PlayMusicInDrag(tap);  // 0.25 s: 15 frames
    if (trace.count("audio", "play") > before) startedAt.push_back(call);
    frames(1);
  }
  EXPECT_EQ(startedAt, (std::vector<int>{0, 15, 30}));
}

TEST_F(ActivityPlayer, RandomPitchStaysInRangeAndIsKeptForLaterPlays) {
  std::vector<AudioClipRef> clips = {clipOf("a", 1), clipOf("b", 1), clipOf("c", 1)};
  std::set<std::string> chosen;
  // If the three clips are equally likely, the chance that one is never picked in 60 tries is
  // below one in a billion. A position of zero after every call shows that the source starts over
  // each time.
  for (int i = 0; i < 60; ++i) {
    player->RandomizeSfx(clips);
    chosen.insert(efx().clip->name());
    EXPECT_GE(efx().pitch, 0.95f);
    EXPECT_LE(efx().pitch, 1.05f);
    EXPECT_DOUBLE_EQ(efx().time(), 0.0);
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"a", "b", "c"}));
  // PlaySingle does not put the pitch back to 1, so the last random pitch carries over to the next
  // sound.
  float last = efx().pitch;
  EXPECT_NE(last, 1.0f);
  player->PlaySingle(tap);
  EXPECT_FLOAT_EQ(efx().pitch, last);

  // An empty list leaves the source's clip as it was and logs one warning.
  player->RandomizeSfx({});
  EXPECT_EQ(efx().clip, tap);
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}

TEST_F(ActivityPlayer, PlaySingleForSecStopsAfterItsTimeAndLeavesTheLoopOff) {
  player->PlayMusicInLoop(true);
  // The clip lasts 5 s, so silence at frame 120 comes from the 2 s limit and not from the clip's
  // end. The same step switches off the loop that was set above.
  player->PlaySingleForSec(longClip, 2.0f);
  frames(119);
  EXPECT_TRUE(efx().isPlaying());
  EXPECT_TRUE(efx().loop);
  frames(1);
  EXPECT_FALSE(efx().isPlaying());
  EXPECT_FALSE(efx().loop);
}

TEST_F(ActivityPlayer, EachOperationSetsItsOwnSource) {
  // The state expected on the operation's source afterwards. A volume of 0.3 or a loop of true
  // equals the starting state, so such a value cannot tell "left alone" from "set to the same".
  struct Expect {
    float volume;
    bool loop;
    bool playing;
    bool givenClip;  // the source holds the clip passed in (else the one it had)
  };
  struct Case {
    const char* op;
    // All operations share one signature so that they fit in a table; those that take no clip
    // ignore the argument.
    std::function<void(AxietyVantisSoundManager&, AudioClipRef)> call;
    Which source;
    bool idleFirst;  // the at-end operations only start an idle source
    Expect expect;
  };
  using P = AxietyVantisSoundManager&;
  const Case cases[] = {
      {"PlaySingle", [](P p, AudioClipRef c) { p.PlaySingle(c); }, Efx, false, {1, false, true, true}},
      {"PlaySingleAtEnd", [](P p, AudioClipRef c) { p.PlaySingleAtEnd(c); }, Efx, true, {1, true, true, true}},
      {"PlaySingleAtEndAndStop", [](P p, AudioClipRef c) { p.PlaySingleAtEndAndStop(c); }, Efx, true,
       {0.3f, false, true, true}},
      {"StopPlaySingle", [](P p, AudioClipRef) { p.StopPlaySingle(); }, Efx, false, {0.3f, false, false, false}},
      {"StopPlayingMusicWithVolume", [](P p, AudioClipRef) { p.StopPlayingMusicWithVolume(); }, Efx, false,
       {0, true, false, false}},
      {"PlayMusicEfxBGInLoop", [](P p, AudioClipRef c) { p.PlayMusicEfxBGInLoop(c); }, Bg, false,
       {1, true, true, true}},
      {"StopPlayingEfxBGMusicWithVolume", [](P p, AudioClipRef) { p.StopPlayingEfxBGMusicWithVolume(); },
       Bg, false, {0, true, false, false}},
      {"PlayBackgroundMusic(clip)", [](P p, AudioClipRef c) { p.PlayBackgroundMusic(c); }, Bg, false,
       {0.3f, true, true, true}},
      {"PlayBackgroundMusic()", [](P p, AudioClipRef) { p.PlayBackgroundMusic(); }, Music, false,
       {0.25f, true, true, false}},
      {"ChangeBackgroundMusic", [](P p, AudioClipRef c) { p.ChangeBackgroundMusic(c); }, Music, false,
       {0.25f, true, true, true}},
      {"StopBackgroundMusic", [](P p, AudioClipRef) { p.StopBackgroundMusic(); }, Music, false,
       {0, true, false, false}},
  };
  for (const Case& c : cases) {
    // Every source starts out playing another clip, at volume 0.3, looping.
    for (AudioSource* s : {&efx(), &background(), &musicSource()}) {
      s->setClip(longClip);
      s->setVolume(0.3f);
      s->setLoop(true);
      s->play();
    }
    // The at-end operations do nothing on a busy source, so theirs is stopped first. It keeps its
    // clip, volume and loop.
    if (c.idleFirst) efx().stop();
    c.call(*player, tap);
    AudioSource& s = sourceOf(c.source);
    EXPECT_FLOAT_EQ(s.volume, c.expect.volume) << c.op;
    EXPECT_EQ(s.loop, c.expect.loop) << c.op;
    EXPECT_EQ(s.isPlaying(), c.expect.playing) << c.op;
    EXPECT_EQ(s.clip, c.expect.givenClip ? tap : longClip) << c.op;
    // Only the volume of the other two sources is compared; their loop, clip and playing state are
    // not.
    for (AudioSource* other : {&efx(), &background(), &musicSource()}) {
      if (other == &s) continue;
      EXPECT_FLOAT_EQ(other->volume, 0.3f) << c.op << " touched another source";
    }
  }
}

// While the long clip plays, both at-end calls are dropped, not queued: the source still holds its
// first clip.
TEST_F(ActivityPlayer, PlaySingleAtEndWaitsForTheCurrentClip) {
  player->PlaySingle(longClip);
  player->PlaySingleAtEnd(tap);
  player->PlaySingleAtEndAndStop(tap);
  EXPECT_EQ(efx().clip, longClip);
}

TEST_F(ActivityPlayer, ASecondPlayerInTheSceneRemovesItselfAndTheNextSceneHasItsOwn) {
  // The instance pointer is already taken, so the newcomer removes itself; one frame lets the
  // removal take effect.
  makePlayer("Copy", true);
  frames(1);
  EXPECT_EQ(world->find("Copy"), nullptr);
  EXPECT_EQ(AxietyVantisSoundManager::instance, player);

  // The pointer must be cleared when its manager is destroyed. A stale one would make the next
  // scene's manager take itself for a duplicate.
  world->destroyAllExceptKept();  // the scene ends: the player does not survive it
  EXPECT_EQ(AxietyVantisSoundManager::instance, nullptr);
  AxietyVantisSoundManager& next = makePlayer("NextScene", true);
  EXPECT_EQ(AxietyVantisSoundManager::instance, &next);
}

TEST_F(ActivityPlayer, MissingSourcesAreWarnedOnceAndLeaveTheOperationsSilent) {
  // The fixture's manager has to go first, or the bare one would remove itself as a second copy.
  // From here on player points to a destroyed object and must not be used.
  world->destroyAllExceptKept();
  log.clear();
  AxietyVantisSoundManager& bare = makePlayer("Bare", false);
  // One warning per empty source field, given as the object comes to life; the operations below
  // add none.
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 3u);
  bare.PlaySingle(tap);
  bare.PlayBackgroundMusic();
  bare.PlayMusicEfxBGInLoop(tap);
  bare.RandomizeSfx({tap});
  bare.PlaySingleForSec(tap, 1);
  // 70 frames outlast the one-second limit of PlaySingleForSec, so its delayed stop also runs
  // without a source.
  frames(70);
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 3u);
}

TEST_F(ActivityPlayer, ButtonsNameTheClipToPlay) {
  // The message carries a clip name where the method takes a clip, so the name has to be resolved
  // on the way. An unknown name gives one warning, and no sound object is made.
  EXPECT_TRUE(player->gameObject().sendMessage("PlaySingle", std::string("ButtonClick")));
  ASSERT_TRUE(efx().clip);
  EXPECT_EQ(efx().clip->name(), "ButtonClick");
  EXPECT_TRUE(efx().isPlaying());
  player->gameObject().sendMessage("PlayIndependentSound", std::string("NoSuchSound"));
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(independentSounds().empty());
}

}  // namespace
