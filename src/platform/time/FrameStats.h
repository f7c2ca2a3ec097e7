#pragma once
// Frame times of a run, for the numbers `--fps` prints when the run ends and F3 shows in the
// window: the 50th, 95th and 99th percentile, the worst frame, and how many frames took longer
// than the budget (one display refresh).

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class FrameStats {
 public:
  struct Summary {
    size_t frames = 0;
    double p50 = 0, p95 = 0, p99 = 0, worst = 0;  // seconds
    size_t overBudget = 0;
    double budget = 0;
  };

  explicit FrameStats(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}

  void record(double seconds);
  void setBudget(double seconds) { budget_ = seconds; }
  void clear() { times_.clear(); }
  // Keeps at least the last `frames` (0: every frame), so a long session's record stays small.
  void keepOnlyRecent(size_t frames) { keep_ = frames; }
  Summary summary() const;
  // Only the most recent frames, for a display that follows what happens now.
  Summary recentSummary(size_t frames) const;

  // "frames 600: p50 4.1 ms, p95 6.0 ms, p99 9.8 ms, worst 31.2 ms; 3 over 16.7 ms"
  static std::string describe(const Summary& s);

  // The run's own record, fed by the frame loops while recording is on (`--fps`, or the window,
  // whose F3 display reads it).
  static FrameStats& session();
  static void setRecording(bool on);
  static bool recording();
  // Seconds since the program was loaded (its static data set up), on the steady clock.
  static double secondsSinceStart();

  // Records the time from its making to its end into the session, while recording is on.
  class Timed {
   public:
    Timed();
    ~Timed();
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

   private:
    double start_ = -1;
  };

 private:
  Summary summarise(size_t first) const;

  double budget_;
  size_t keep_ = 0;
  std::vector<double> times_;
};

}  // namespace platform
