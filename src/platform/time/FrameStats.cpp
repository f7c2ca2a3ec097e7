/*
 * Collects frame durations in seconds and reduces them to percentiles, the worst frame and a count
 * over budget. Timed feeds the shared session record while recording is on; summaries sort a copy,
 * so the record stays in time order for trimming and for the recent view.
 */
#include "platform/time/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p) {
  // For 10 samples, p95 gives ceil(9.5) = 10, so index 9. The clamp turns rank 0 into 1; sorted
  // must not be empty.
  const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const double loadedAt = nowSeconds();

bool& recordingFlag() {
  static bool on = false;
  return on;
}

}  // namespace

FrameStats& FrameStats::session() {
  static FrameStats stats;
  return stats;
}

void FrameStats::setRecording(bool on) { recordingFlag() = on; }
bool FrameStats::recording() { return recordingFlag(); }
double FrameStats::secondsSinceStart() { return nowSeconds() - loadedAt; }

FrameStats::Timed::Timed() {
  if (recording()) start_ = nowSeconds();
}

FrameStats::Timed::~Timed() {
  // start_ is still -1 if recording was off at construction. What counts is the flag at the start,
  // not at the end.
  if (start_ >= 0) session().record(nowSeconds() - start_);
}

void FrameStats::record(double seconds) {
  // Trimming waits for twice keep_, so the erase is rare: with 100, the 200th entry stays until
  // the next record, which drops the oldest 100.
  if (keep_ > 0 && times_.size() >= 2 * keep_) times_.erase(times_.begin(), times_.end() - static_cast<std::ptrdiff_t>(keep_));
  times_.push_back(seconds);
}

FrameStats::Summary FrameStats::summary() const { return summarise(0); }

FrameStats::Summary FrameStats::recentSummary(size_t frames) const {
  // The test keeps the unsigned subtraction from wrapping when fewer frames exist than asked for.
  return summarise(times_.size() > frames ? times_.size() - frames : 0);
}

FrameStats::Summary FrameStats::summarise(size_t first) const {
  Summary s;
  s.budget = budget_;
  std::vector<double> sorted(times_.begin() + static_cast<std::ptrdiff_t>(first), times_.end());
  s.frames = sorted.size();
  if (sorted.empty()) return s;
  std::sort(sorted.begin(), sorted.end());
  s.p50 = percentile(sorted, 50);
  s.p95 = percentile(sorted, 95);
  s.p99 = percentile(sorted, 99);
  s.worst = sorted.back();
  // upper_bound finds the first time strictly above the budget, so a frame exactly on budget is
  // not counted.
  s.overBudget = static_cast<size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), budget_));
  return s;
}

std::string FrameStats::describe(const Summary& s) {
  char line[160];
  std::snprintf(line, sizeof line, "frames %zu: p50 %.1f ms, p95 %.1f ms, p99 %.1f ms, worst %.1f ms; %zu over %.1f ms",
                s.frames, s.p50 * 1e3, s.p95 * 1e3, s.p99 * 1e3, s.worst * 1e3, s.overBudget, s.budget * 1e3);
  return line;
}

}  // namespace platform
