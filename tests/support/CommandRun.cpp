/*
 * Runs a command through the shell, reads its output to the end and only then closes the pipe,
 * which yields the exit status.
 */
#include "CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

CommandRun runCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  // An exit code of 3 gives 3; death by a signal gives -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace testing_support
