// The window loop's frame limiter: frames counted over one second stay at the refresh rate
// however fast a frame is drawn, a late frame is never made later by sleeping, and a real paced
// run of the game sleeps instead of spinning.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/window/FramePacer.h"

namespace platform::testing {

namespace {

// A clock that moves only when the loop works or sleeps.
struct FakeTime {
  double now = 0;
  double slept = 0;
  double wakeFactor = 1;   // below 1 wakes early, above 1 wakes late
  double wakeLateBy = 0;
  FramePacer::Clock clock() {
    return {[this] { return now; },
            [this](double s) {
              const double d = s * wakeFactor + wakeLateBy;
              now += d;
              slept += d;
            }};
  }
};

struct PacedSecond {
  int frames = 0;
  double slept = 0;
};

PacedSecond runOneSecond(double refreshHz, double workSeconds, double wakeFactor = 1, double wakeLateBy = 0) {
  FakeTime time;
  time.wakeFactor = wakeFactor;
  time.wakeLateBy = wakeLateBy;
  FramePacer pacer(refreshHz, time.clock());
  PacedSecond out;
  while (time.now < 1.0) {
    ++out.frames;
    time.now += workSeconds;
    pacer.waitForNextFrame();
  }
  out.slept = time.slept;
  return out;
}

}  // namespace

TEST(FramePacer, FramesInOneSecondStayAtTheRefreshRate) {
  struct Case {
    const char* what;
    double refreshHz, work, wakeFactor, wakeLateBy;
    int minFrames, maxFrames;
  };
  const Case cases[] = {
      {"quick frames at 60 Hz", 60, 0.001, 1, 0, 59, 61},
      {"quick frames at 144 Hz", 144, 0.0005, 1, 0, 143, 145},
      {"frames that take no time", 60, 0, 1, 0, 60, 61},
      {"sleeps that wake early", 60, 0.002, 0.3, 0, 59, 61},
      {"sleeps that wake a millisecond late", 60, 0.002, 1, 0.001, 59, 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PacedSecond second = runOneSecond(c.refreshHz, c.work, c.wakeFactor, c.wakeLateBy);
    EXPECT_GE(second.frames, c.minFrames);
    EXPECT_LE(second.frames, c.maxFrames);
    EXPECT_GT(second.slept, 0.5) << "quick frames leave most of the second asleep";
  }
}

TEST(FramePacer, SlowFramesAreNeverHeldBackAndALateFrameRestartsTheGrid) {
  // Frames of 30 ms at 60 Hz: every frame is late, so the loop never sleeps.
  const PacedSecond slow = runOneSecond(60, 0.030);
  EXPECT_EQ(slow.frames, 34);
  EXPECT_EQ(slow.slept, 0);

  // One stall does not earn a burst of unpaced frames afterwards.
  FakeTime time;
  FramePacer pacer(60, time.clock());
  pacer.waitForNextFrame();
  time.now += 0.5;  // a half-second stall
  pacer.waitForNextFrame();
  const double afterStall = time.now;
  pacer.waitForNextFrame();
  EXPECT_NEAR(time.now - afterStall, 1.0 / 60, 1e-9);
}

TEST(FramePacer, DisplaysReportingNoRateOrNonsenseGetTheFallback) {
  EXPECT_EQ(FramePacer::usableRefreshHz(0), FramePacer::kFallbackRefreshHz);
  EXPECT_EQ(FramePacer::usableRefreshHz(-1), FramePacer::kFallbackRefreshHz);
  EXPECT_EQ(FramePacer::usableRefreshHz(100000), FramePacer::kFallbackRefreshHz);
  EXPECT_EQ(FramePacer::usableRefreshHz(75), 75);
}

// The game in its window (on the off-screen video driver) for one second of game time, with its
// frame figures printed at the end: a loop that spins would draw this tiny screen hundreds of
// times, a paced one about sixty.
TEST(FramePacer, APacedRunOfTheGameDrawsAboutOneFramePerRefresh) {
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("slime-paced-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + SLIME_EXE +
                          "' --scene Demo --seconds 1 --screen 160 120 --fps --store '" +
                          (dir / "store.sqlite").string() + "' 2> '" + (dir / "stderr.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  std::stringstream err;
  err << std::ifstream(dir / "stderr.txt").rdbuf();
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err.str();
  const std::string text = err.str();
  const size_t at = text.find("slime: frames ");
  ASSERT_NE(at, std::string::npos) << text;
  const int frames = std::atoi(text.c_str() + at + std::string("slime: frames ").size());
  EXPECT_GE(frames, 2) << text;
  // 60 Hz (the off-screen driver reports no rate), a little above it when the swap claims vsync.
  EXPECT_LE(frames, 66) << text;
  EXPECT_NE(text.find("p50 "), std::string::npos);
  EXPECT_NE(text.find(" over 16.7 ms"), std::string::npos);
}

}  // namespace platform::testing
