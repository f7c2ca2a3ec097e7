// Frame-time figures: nearest-rank percentiles, the worst frame and the frames over budget, over
// the whole run or its most recent frames.

#include <gtest/gtest.h>

#include "platform/time/FrameStats.h"

namespace platform::testing {

TEST(FrameStats, PercentilesWorstAndFramesOverBudget) {
  FrameStats stats(0.0167);
  for (int ms = 100; ms >= 1; --ms) stats.record(ms / 1000.0);  // order of arrival does not matter
  const FrameStats::Summary s = stats.summary();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_DOUBLE_EQ(s.p50, 0.050);
  EXPECT_DOUBLE_EQ(s.p95, 0.095);
  EXPECT_DOUBLE_EQ(s.p99, 0.099);
  EXPECT_DOUBLE_EQ(s.worst, 0.100);
  EXPECT_EQ(s.overBudget, 84u);  // 17 ms to 100 ms
  EXPECT_EQ(FrameStats::describe(s),
            "frames 100: p50 50.0 ms, p95 95.0 ms, p99 99.0 ms, worst 100.0 ms; 84 over 16.7 ms");
}

TEST(FrameStats, SmallAndEmptyRunsAndRecentFrames) {
  FrameStats stats(0.010);
  EXPECT_EQ(stats.summary().frames, 0u);
  EXPECT_EQ(stats.summary().worst, 0);
  stats.record(0.004);
  FrameStats::Summary one = stats.summary();
  EXPECT_EQ(one.p50, 0.004);
  EXPECT_EQ(one.p99, 0.004);
  EXPECT_EQ(one.overBudget, 0u);
  stats.record(0.010);  // exactly on budget is not over it
  stats.record(0.030);
  stats.record(0.002);
  const FrameStats::Summary recent = stats.recentSummary(2);
  EXPECT_EQ(recent.frames, 2u);
  EXPECT_EQ(recent.worst, 0.030);
  EXPECT_EQ(recent.p50, 0.002);
  EXPECT_EQ(recent.overBudget, 1u);
  EXPECT_EQ(stats.recentSummary(50).frames, 4u);

  // A record that keeps only recent frames still answers for them.
  FrameStats kept(0.010);
  kept.keepOnlyRecent(3);
  for (int i = 1; i <= 20; ++i) kept.record(i / 1000.0);
  EXPECT_LE(kept.summary().frames, 6u);
  EXPECT_EQ(kept.recentSummary(3).p50, 0.019);
  EXPECT_EQ(kept.recentSummary(3).worst, 0.020);
}

}  // namespace platform::testing
