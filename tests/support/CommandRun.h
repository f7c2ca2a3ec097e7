#pragma once
// Runs a shell command and collects what it printed (standard output; add 2>&1 for errors too).

#include <string>

namespace testing_support {

struct CommandRun {
  int status = -1;  // the exit status, or -1 when the command could not run or was killed
  std::string output;
};

CommandRun runCommand(const std::string& command);

}  // namespace testing_support
