/*
 * Checks how an AudioSource keeps time as the world is stepped in frames of 1/60 s. Each test
 * gives a source a generated tone of known length, plays, delays or pauses it, and compares its
 * position or the frame on which it stops with the expected count.
 */
#include <gtest/gtest.h>

#include "../support/TestClips.h"
#include "../support/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

AudioClipRef toneOf(double seconds, const char* name = "tone") { return testing_support::clipOf(name, seconds); }

class Sources : public WorldTest {
 protected:
  Sources() { frames(1); }  // past the first frame, which starts the clock at zero
  // playOnAwake is on by default, so it is turned off here and a test alone decides when the sound
  // starts.
  AudioSource& source(AudioClipRef clip) {
    auto* s = world->createObject("Speaker").addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return *s;
  }
  // Frames of 1/60 s until the source stops; -1 when it still plays after limit frames.
  int framesUntilSilent(AudioSource& s, int limit = 600) {
    for (int f = 1; f <= limit; ++f) {
      frames(1);
      if (!s.isPlaying()) return f;
    }
    return -1;
  }
};

TEST_F(Sources, PitchChangesThePlayingTime) {
  struct Case {
    float pitch;
    int frames;
  };
  // Playing time is length divided by pitch: one second at pitch 2 lasts 0.5 s, or 30 frames, and
  // at 0.5 it lasts 120.
  for (Case c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}}) {
    AudioSource& s = source(toneOf(1.0));
    s.pitch = c.pitch;
    s.play();
    EXPECT_EQ(framesUntilSilent(s), c.frames) << "pitch " << c.pitch;
  }
}

TEST_F(Sources, DelayedPlayStartsLaterAndOneShotLeavesTheClipAlone) {
  AudioSource& s = source(toneOf(1.0));
  s.playDelayed(0.5f);
  // A source waiting out its delay already counts as playing, though its position stays at zero.
  // The 0.5 s delay takes 30 frames.
  EXPECT_TRUE(s.isPlaying());
  frames(30);
  EXPECT_DOUBLE_EQ(s.time(), 0.0);  // still waiting
  frames(6);
  EXPECT_GT(s.time(), 0.0);
  double before = s.time();
  s.playOneShot(toneOf(0.2, "pop"));
  frames(1);
  EXPECT_GT(s.time(), before);  // the current clip plays on
  EXPECT_EQ(s.clip->name(), "tone");
}

TEST_F(Sources, UnpauseResumesFromThePausedPosition) {
  AudioSource& s = source(toneOf(2.0));
  s.play();
  frames(30);
  s.pause();
  double at = s.time();
  EXPECT_FALSE(s.isPlaying());
  frames(60);
  EXPECT_DOUBLE_EQ(s.time(), at);
  s.unpause();
  frames(1);
  EXPECT_NEAR(s.time(), at + 1.0 / 60, 1e-9);
}

TEST_F(Sources, GlobalPauseStopsEverySourceAndItsClock) {
  AudioSource& a = source(toneOf(1.0));
  AudioSource& b = source(toneOf(1.0));
  a.play();
  b.loop = true;
  b.play();
  frames(10);
  AudioListener::setPause(true);
  double ta = a.time(), tb = b.time();
  // Twice the clip's length passes while paused. Had it counted, the first source would have
  // ended; instead it keeps the 60 - 10 = 50 frames it had left.
  frames(120);
  EXPECT_DOUBLE_EQ(a.time(), ta);
  EXPECT_DOUBLE_EQ(b.time(), tb);
  AudioListener::setPause(false);
  EXPECT_EQ(framesUntilSilent(a), 50);
  EXPECT_TRUE(b.isPlaying());  // looping goes on
}

TEST_F(Sources, DeactivatingTheObjectStopsItAndPlayOnAwakePlaysWhenEnabled) {
  // The object starts dormant so that the clip is in place when playOnAwake takes effect in
  // bringToLife().
  auto& o = world->createObjectDormant("Music");
  auto* s = o.addComponent<AudioSource>();
  s->clip = toneOf(1.0);
  world->bringToLife({&o});
  EXPECT_TRUE(s->isPlaying());
  o.setActive(false);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
