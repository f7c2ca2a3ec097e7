/*
 * Drives the mixer by hand: a test starts synthetic clips, asks for a number of output frames and
 * inspects the interleaved stereo it gets back. No sound device or clock is involved, so time
 * moves only when frames are mixed, and each call carries on where the one before it ended. Clips
 * are mostly a constant 0.5 or a 100 Hz cosine, which makes expected levels and positions simple
 * sums. Fades take part in nearly all tests, so many mix a short stretch first to get past the
 * ramp before they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

using namespace platform;

namespace {

constexpr int kRate = 8000;  // a low rate keeps the buffers small; the mixer has no favourite rate
constexpr float kPi = 3.14159265358979f;

// Samples the shape at each frame's own time. The first channel holds the shape and a second one
// its negative, so a mix-up of left and right shows as a wrong sign. The shape is a plain function
// pointer, so a lambda passed here must not capture.
std::shared_ptr<const AudioClip> makeClip(double seconds, float (*shape)(double t), int channels = 1) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = shape(static_cast<double>(i) / kRate) * (c == 0 ? 1.0f : -1.0f);
  }
  return std::make_shared<const AudioClip>("test", kRate, channels, std::move(samples));
}

float constant(double) { return 0.5f; }
// Starts at its peak, so a wrap that fetched silence instead of the first frame would show.
float cosine100(double t) { return 0.5f * static_cast<float>(std::cos(2.0 * kPi * 100.0 * t)); }

class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer{kRate};
  // Taken from the mixer's own constant, so the limits below follow if the default fade changes.
  const int fadeFrames = static_cast<int>(std::lround(Mixer::kDefaultFadeSeconds * kRate));

  // Mixes `seconds` of output; returns the left channel.
  std::vector<float> run(double seconds) {
    // Rounded, because a product such as 0.29 * 8000 may land just under a whole number and a
    // plain cast would lose a frame.
    const int frames = static_cast<int>(std::lround(seconds * kRate));
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    mixer.mix(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
  }

  static float largestStep(const std::vector<float>& s, float previous) {
    float step = 0.0f;
    for (float x : s) {
      step = std::max(step, std::fabs(x - previous));
      previous = x;
    }
    return step;
  }

  static float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
  }
};

// Each case stops five frames short of the expected end and then goes five past it. At pitch 2 the
// one-second clip should last 4000 frames: still playing after 3995, over after 4005.
TEST_F(MixerTest, PitchScalesHowLongAClipPlays) {
  struct Case {
    float pitch;
    double seconds;
  };
  for (Case c : {Case{2.0f, 0.5}, Case{1.0f, 1.0}, Case{0.5f, 2.0}}) {
    Mixer m(kRate);
    VoiceId id = m.play(makeClip(1.0, constant), {.pitch = c.pitch});
    std::vector<float> out(2 * static_cast<std::size_t>(c.seconds * kRate) + 20);
    m.mix(out.data(), static_cast<int>(c.seconds * kRate) - 5);
    EXPECT_TRUE(m.isPlaying(id)) << "pitch " << c.pitch;
    m.mix(out.data(), 10);
    EXPECT_FALSE(m.isPlaying(id)) << "pitch " << c.pitch;
  }
}

// Starting at 0.75 leaves 2000 frames of the clip. After 1920 the voice still plays, and 160 more
// take it past the end.
TEST_F(MixerTest, StartPositionSkipsIntoTheClip) {
  VoiceId id = mixer.play(makeClip(1.0, constant), {.startSeconds = 0.75});
  EXPECT_NEAR(mixer.position(id), 0.75, 1e-6);
  run(0.24);
  EXPECT_TRUE(mixer.isPlaying(id));
  run(0.02);
  EXPECT_FALSE(mixer.isPlaying(id));
}

TEST_F(MixerTest, UnpauseResumesFromThePausedPosition) {
  // Each sample holds its own time, so the output tells where in the clip the voice is.
  VoiceId id = mixer.play(makeClip(2.0, [](double t) { return static_cast<float>(t) / 4.0f; }));
  run(0.5);
  mixer.pause(id);
  EXPECT_FALSE(mixer.isPlaying(id));
  EXPECT_TRUE(mixer.isPaused(id));
  run(0.05);  // the fade-out
  // The voice keeps moving while it fades out, so it comes to rest one fade length after the point
  // where pause was called.
  const double held = mixer.position(id);
  EXPECT_NEAR(held, 0.5 + Mixer::kDefaultFadeSeconds, 0.002);

  std::vector<float> silent = run(1.0);
  // Exactly zero, not merely quiet: a paused voice must add nothing to the output.
  EXPECT_EQ(peak(silent), 0.0f);
  EXPECT_DOUBLE_EQ(mixer.position(id), held);

  mixer.unpause(id);
  EXPECT_TRUE(mixer.isPlaying(id));
  std::vector<float> resumed = run(0.1);
  // The clip's value is its time divided by four, so this shows that the sound itself resumed at
  // the held place, not just the reported position.
  EXPECT_NEAR(resumed.back(), static_cast<float>(held + 0.1) / 4.0f, 0.002f);
  EXPECT_NEAR(mixer.position(id), held + 0.1, 0.001);
}

TEST_F(MixerTest, GlobalPauseSilencesEverythingAndFreezesPositions) {
  VoiceId a = mixer.play(makeClip(2.0, constant));
  VoiceId b = mixer.play(makeClip(2.0, cosine100), {.loop = true});
  run(0.3);
  mixer.setGlobalPause(true);
  run(0.05);
  // Read only after the fade has run, because positions still advance during it.
  const double heldA = mixer.position(a);
  const double heldB = mixer.position(b);
  VoiceId late = mixer.play(makeClip(2.0, constant));  // started while paused: waits silently too

  EXPECT_EQ(peak(run(1.0)), 0.0f);
  EXPECT_DOUBLE_EQ(mixer.position(a), heldA);
  EXPECT_DOUBLE_EQ(mixer.position(b), heldB);
  EXPECT_DOUBLE_EQ(mixer.position(late), 0.0);
  EXPECT_TRUE(mixer.isPlaying(a)) << "a global pause is not a voice pause";

  mixer.setGlobalPause(false);
  // One of these clips alone reaches at most 0.5, so a higher peak means that several voices came
  // back together.
  EXPECT_GT(peak(run(0.1)), 0.5f);
  EXPECT_NEAR(mixer.position(a), heldA + 0.1, 0.001);
  EXPECT_NEAR(mixer.position(late), 0.1, 0.001);
}

// The expected wave is worked out from the output frame number alone, without wrapping. A frame
// lost or repeated at a wrap would shift the phase and show as a growing error.
TEST_F(MixerTest, LoopingWrapsWithoutASeam) {
  // 100 whole cycles in the clip: a seamless loop is one unbroken wave, whatever the pitch.
  for (float pitch : {1.0f, 1.37f}) {
    Mixer m(kRate);
    VoiceId id = m.play(makeClip(1.0, cosine100), {.pitch = pitch, .loop = true});
    const int frames = static_cast<int>(2.5 * kRate);
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    m.mix(out.data(), frames);
    float worst = 0.0f;
    // The first frames are left out because the voice is still ramping up from silence.
    for (int i = fadeFrames; i < frames; ++i) {
      const double t = static_cast<double>(i) * pitch / kRate;
      worst = std::max(worst, std::fabs(out[2 * i] - 0.5f * static_cast<float>(std::cos(2.0 * kPi * 100.0 * t))));
    }
    EXPECT_LT(worst, 0.01f) << "pitch " << pitch;
    EXPECT_TRUE(m.isPlaying(id));
    // At pitch 1.37, 2.5 seconds of output cover 3.425 seconds of clip: three full passes and
    // 0.425 into the fourth.
    EXPECT_NEAR(m.position(id), std::fmod(2.5 * pitch, 1.0), 0.001);
  }
}

TEST_F(MixerTest, EveryTransitionRampsInsteadOfJumping) {
  // A loud constant makes any jump obvious: without ramps each of these would step by 0.5.
  const float bound = 0.5f / static_cast<float>(fadeFrames) * 1.05f;
  struct Case {
    const char* name;
    void (*change)(Mixer&, VoiceId);
  };
  const Case cases[] = {
      {"stop", [](Mixer& m, VoiceId id) { m.stop(id); }},
      {"pause", [](Mixer& m, VoiceId id) { m.pause(id); }},
      {"pause then unpause", [](Mixer& m, VoiceId id) { m.pause(id); m.unpause(id); }},
      {"volume", [](Mixer& m, VoiceId id) { m.setVolume(id, 0.1f); }},
      {"global pause", [](Mixer& m, VoiceId) { m.setGlobalPause(true); }},
  };
  for (const Case& c : cases) {
    Mixer m(kRate);
    std::vector<float> out(2 * kRate);
    VoiceId id = m.play(makeClip(2.0, constant), {.loop = true});
    m.mix(out.data(), kRate / 2);
    // Kept from the end of the first buffer, so that a jump exactly between two mix calls, where
    // the change takes effect, is measured too.
    float last = out[2 * (kRate / 2 - 1)];
    float worst = std::fabs(out[0]);  // the start, from silence
    for (int i = 1; i < kRate / 2; ++i) worst = std::max(worst, std::fabs(out[2 * i] - out[2 * (i - 1)]));
    c.change(m, id);
    m.mix(out.data(), kRate / 2);
    for (int i = 0; i < kRate / 2; ++i) {
      worst = std::max(worst, std::fabs(out[2 * i] - last));
      last = out[2 * i];
    }
    EXPECT_LT(worst, bound) << c.name;
  }
}

// Stopping has two stages: the voice counts as not playing from the call on, yet goes on sounding
// until its fade has run out, and only then gives up its place in the pool.
TEST_F(MixerTest, StopEndsTheVoiceOnceTheFadeIsOver) {
  VoiceId id = mixer.play(makeClip(2.0, constant));
  run(0.2);
  mixer.stop(id);
  EXPECT_FALSE(mixer.isPlaying(id));
  std::vector<float> tail = run(0.1);
  EXPECT_GT(tail.front(), 0.0f);
  // Counts the frames that still sound. More than half a fade rules out an abrupt cut, and no more
  // than a full one rules out a tail that lingers.
  const auto sounding = std::count_if(tail.begin(), tail.end(), [](float x) { return x != 0.0f; });
  EXPECT_GT(sounding, fadeFrames / 2);
  EXPECT_LE(sounding, fadeFrames);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, AnOldIdDoesNotReachTheVoiceThatReusedItsSlot) {
  // A pool of one forces the second voice into the slot of the first.
  Mixer one(kRate, 1);
  VoiceId first = one.play(makeClip(0.1, constant));
  std::vector<float> out(2 * kRate);
  // 1600 frames, twice the length of the 800-frame clip, so its voice has ended and the slot is
  // free again.
  one.mix(out.data(), kRate / 5);  // the first clip ends
  VoiceId second = one.play(makeClip(1.0, constant));
  ASSERT_TRUE(second.valid());
  EXPECT_EQ(second.slot, first.slot);
  // Both calls use the outdated id and must do nothing. If the slot number alone were compared,
  // they would silence the second voice.
  one.stop(first);
  one.setVolume(first, 0.0f);
  EXPECT_FALSE(one.isPlaying(first));
  EXPECT_TRUE(one.isPlaying(second));
  one.mix(out.data(), 100);
  EXPECT_NEAR(out[2 * 99], 0.5f, 1e-6f);
}

// A request that cannot be met gives back an invalid id instead of cutting off a voice that is
// already playing. A clip without samples and a null clip are turned down the same way.
TEST_F(MixerTest, NoVoiceForAFullPoolOrAnEmptyClip) {
  Mixer two(kRate, 2);
  EXPECT_TRUE(two.play(makeClip(1.0, constant)).valid());
  EXPECT_TRUE(two.play(makeClip(1.0, constant)).valid());
  EXPECT_FALSE(two.play(makeClip(1.0, constant)).valid());
  EXPECT_FALSE(mixer.play(std::make_shared<const AudioClip>("empty", kRate, 1, std::vector<float>{})).valid());
  EXPECT_FALSE(mixer.play(nullptr).valid());
  EXPECT_FALSE(mixer.isPlaying(VoiceId{}));
}

// The 64 voices add up to 32, far beyond full scale, and the output must come close to 1 without
// passing it. Two voices at 0.5 and 0.25 must give exactly their sum.
TEST_F(MixerTest, ManyLoudVoicesBendTowardsFullScaleInsteadOfClipping) {
  Mixer m(kRate, 64);
  for (int i = 0; i < 64; ++i) m.play(makeClip(1.0, constant));
  std::vector<float> out(2 * 400);
  m.mix(out.data(), 400);
  for (float x : out) EXPECT_LE(x, 1.0f);
  EXPECT_GT(out.back(), 0.99f);
  // Below the knee the sum passes unchanged.
  Mixer quiet(kRate);
  quiet.play(makeClip(1.0, constant));
  quiet.play(makeClip(1.0, constant), {.volume = 0.5f});
  quiet.mix(out.data(), 400);
  EXPECT_NEAR(out[2 * 399], 0.75f, 1e-6f);
}

TEST_F(MixerTest, MonoFeedsBothSidesAndStereoKeepsThemApart) {
  mixer.play(makeClip(1.0, constant, 2));  // right channel holds the negated shape
  std::vector<float> out(2 * 200);
  mixer.mix(out.data(), 200);
  // Frame 199 is late enough for the start ramp to be over, so the full level is expected.
  EXPECT_NEAR(out[2 * 199], 0.5f, 1e-6f);
  EXPECT_NEAR(out[2 * 199 + 1], -0.5f, 1e-6f);

  Mixer mono(kRate);
  mono.play(makeClip(1.0, constant));
  mono.mix(out.data(), 200);
  EXPECT_FLOAT_EQ(out[2 * 199], out[2 * 199 + 1]);
}

TEST_F(MixerTest, AClipAtAnotherRateKeepsItsLength) {
  // If the mixer took one clip sample per output frame, this clip would last 22050 / 8000, about
  // 2.76 seconds, instead of one.
  std::vector<float> samples(22050, 0.5f);  // one second at 22050 Hz
  VoiceId id = mixer.play(std::make_shared<const AudioClip>("other rate", 22050, 1, std::move(samples)));
  run(0.99);
  EXPECT_TRUE(mixer.isPlaying(id));
  run(0.02);
  EXPECT_FALSE(mixer.isPlaying(id));
}

}  // namespace

namespace {

// A muted group plays on unheard and comes back where it has got to; the other group is untouched.
TEST_F(MixerTest, AMutedGroupIsSilentWhileTheOtherPlaysAndItComesBackWhenRestored) {
  auto clip = makeClip(2.0, constant);
  PlayParams music;
  music.group = SoundGroup::Music;
  music.loop = true;
  VoiceId tune = mixer.play(clip, music);
  mixer.setGroupMuted(SoundGroup::Music, true);
  run(0.05);  // past the fade
  EXPECT_NEAR(peak(run(0.1)), 0.0f, 1e-6f) << "muted music is silent";
  EXPECT_TRUE(mixer.isPlaying(tune)) << "and still playing";

  PlayParams effect;  // effects by default
  mixer.play(clip, effect);
  run(0.05);
  EXPECT_NEAR(peak(run(0.1)), 0.5f, 1e-3f) << "effects are heard while music is muted";

  // A copy of the first settings, so this tune loops and belongs to the music group as well.
  PlayParams lateTune = music;
  mixer.play(clip, lateTune);  // started while muted: also unheard
  mixer.setGroupMuted(SoundGroup::Effects, true);
  run(0.05);
  EXPECT_NEAR(peak(run(0.1)), 0.0f, 1e-6f);

  // Muting is a state, not a count: after two mutes a single unmute must bring the music back.
  mixer.setGroupMuted(SoundGroup::Music, true);  // no change
  mixer.setGroupMuted(SoundGroup::Music, false);
  mixer.setVolume(tune, 0.5f);  // a volume set while muted or not is the one heard
  run(0.05);
  // Effects are still muted, so only the tunes add up: 0.5 * 0.5 from the first and 0.5 from the
  // second.
  EXPECT_NEAR(peak(run(0.1)), 0.25f + 0.5f, 0.05f) << "both tunes back, the first at its new volume";
}

}  // namespace
