#pragma once
// What every fuzz target shares: a game with no console, sound or window, and the input split
// into named sections.

#include <string>
#include <utility>
#include <vector>

namespace fuzz {

// No log on the console (the fuzzer's own output stays readable), no sound device, no store file.
void quietGame();

// "first\n--- Name\nsecond..." into {"", first}, {"Name", second}, ...
std::vector<std::pair<std::string, std::string>> splitSections(const std::string& text);

}  // namespace fuzz
