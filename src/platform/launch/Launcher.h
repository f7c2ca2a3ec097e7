#pragma once
// Starting the game: options, assets, store, log and trace, the first scene; then either the
// headless runner or the window's loop.

#include <string>
#include <vector>

namespace platform {

class World;

// The window's main loop; set by the window backend when it is linked in.
using WindowedMain = int (*)(World& world);
void setWindowedMain(WindowedMain main);

// Returns the process exit status: 0, 1 (no window), 2 (bad command line, scene or script file).
int launch(const std::vector<std::string>& args);

}  // namespace platform
