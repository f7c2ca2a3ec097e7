#pragma once
// Runs the game headless from an input script: one command a line, '#' starts a comment.

#include <istream>
#include <string>
#include <vector>

namespace platform {

class World;

class ScriptRunner {
 public:
  // The most frames one command may run (a wait, frames, a drag): every script line ends.
  static constexpr long long kMaxCommandFrames = 1000000;

  ScriptRunner(World& world, double dt);

  // Runs the whole script; returns when it ends, the game quits, the time limit is reached or a
  // scene file turned out bad (failed() then).
  void run(std::istream& script);
  void setTimeLimit(double gameSeconds) { limit_ = gameSeconds; }

  // For commands: frames at the runner's fixed step. False once the run must stop.
  bool runFrames(int count);
  bool runSeconds(double gameSeconds);
  bool stopped() const;
  void fail(const std::string& message);
  bool failed() const { return failed_; }
  World& world() { return world_; }
  // The frames seconds of game time take at the runner's step, or an error naming the bound.
  std::string framesFor(double seconds, const std::string& what, int& frames) const;
  double dt() const { return dt_; }

  // Carries out one line (exposed for tests). Errors become "error" trace lines.
  void execute(const std::string& line, int lineNumber);

 private:
  std::string carryOut(const std::vector<std::string>& words);
  std::string call(const std::vector<std::string>& words);
  std::string dump(const std::string& name);

  World& world_;
  double dt_;
  double limit_ = -1;
  bool failed_ = false;
};

std::vector<std::string> splitScriptLine(const std::string& line);

}  // namespace platform
