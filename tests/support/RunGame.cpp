/*
 * Runs the game as a child process through the shell and gathers its exit status, trace and error
 * text. Each run gets its own temporary folder, which also holds the store and the script unless
 * args name others. The output files are read after the process has ended and before the folder is
 * removed.
 */
#include "RunGame.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <nlohmann/json.hpp>

namespace testing_support {

namespace {
// Single quotes keep the shell from interpreting the text. A quote inside it closes the string,
// adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
// A file that cannot be opened gives an empty string, so a run that wrote no trace ends with an
// empty list.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::vector<nlohmann::json> GameRun::events(const std::string& ev) const {
  std::vector<nlohmann::json> out;
  for (auto& line : trace)
    if (line.value("ev", "") == ev) out.push_back(line);
  return out;
}

std::vector<nlohmann::json> GameRun::dumpsOf(const std::string& object) const {
  std::vector<nlohmann::json> out;
  for (auto& d : events("dump"))
    if (d.value("name", "") == object) out.push_back(d);
  return out;
}

GameRun runGame(const std::vector<std::string>& args, const std::string& script) {
  std::random_device rd;
  // Two random numbers in the name keep runs at the same time out of each other's folders.
  auto dir = std::filesystem::temp_directory_path() / ("slime-run-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + quote(SLIME_EXE) + " --headless";
  bool hasStore = false, hasScript = false;
  for (auto& a : args) {
    cmd += " " + quote(a);
    hasStore = hasStore || a == "--store";
    hasScript = hasScript || a == "--script";
  }
  if (!hasStore) cmd += " --store " + quote((dir / "store.sqlite").string());
  if (!hasScript) cmd += " --script " + quote((dir / "script.txt").string());
  cmd += " --trace " + quote((dir / "trace.jsonl").string()) +
         " 2> " + quote((dir / "stderr.txt").string());
  GameRun run;
  int raw = std::system(cmd.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(slurp(dir / "trace.jsonl"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
  run.stderrText = slurp(dir / "stderr.txt");
  std::error_code ec;
  // With the error code, a failed removal does not throw and the result is still returned.
  std::filesystem::remove_all(dir, ec);
  return run;
}

}  // namespace testing_support
