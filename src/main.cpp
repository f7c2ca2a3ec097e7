// The game executable: windowed play, or the headless runner with --headless.

#include <string>
#include <vector>

#include "platform/launch/Launcher.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return platform::launch(args);
}
