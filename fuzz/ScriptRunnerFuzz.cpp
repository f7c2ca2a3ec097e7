// The headless runner as a player's script would drive it: the first line holds command-line
// options, the rest is the script. Options that name files are replaced by the fuzzer's own (a
// fuzzed --trace must never overwrite a file) and runs are held to a second of game time.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/launch/Launcher.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/runner/ScriptRunner.h"
#include "FuzzSetup.h"

using namespace platform;

namespace {

std::string& scriptPath() {
  static std::string p = "/tmp/slime-fuzz-script-" + std::to_string(getpid()) + ".txt";
  return p;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out = splitScriptLine(line);
  return out;
}

// The launch arguments for a parsed command line, with files and run length of our own.
std::vector<std::string> safeArgs(const LaunchOptions& o) {
  std::vector<std::string> a = {"--headless", "--store", ":memory:", "--script", scriptPath(), "--trace", "/dev/null",
                                "--seconds", std::to_string(std::min(o.seconds.value_or(1.0), 1.0)),
                                "--dt", std::to_string(std::max(o.dt, 1.0 / 240.0)), "--seed", std::to_string(o.seed),
                                "--screen", std::to_string(o.screenWidth), std::to_string(o.screenHeight)};
  if (o.scene) a.insert(a.end(), {"--scene", *o.scene});
  a.insert(a.end(), {"--ads", o.ads == AdsMode::Watch ? "watch" : o.ads == AdsMode::Skip ? "skip" : "never"});
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  fuzz::quietGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t eol = text.find('\n');
  LaunchOptions parsed;
  std::string error;
  if (!parsed.parse(words(text.substr(0, eol)), error)) return 0;
  std::ofstream(scriptPath(), std::ios::binary) << (eol == std::string::npos ? "" : text.substr(eol + 1));
  launch(safeArgs(parsed));
  return 0;
}
