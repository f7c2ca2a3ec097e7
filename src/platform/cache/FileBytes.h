#pragma once
// A whole file read into memory in large blocks. (Reading through stream iterators goes a
// character at a time, which the game's start paid for every sound and picture it loads.)

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's bytes, or nothing when it cannot be opened or a read fails part way.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

}  // namespace platform
