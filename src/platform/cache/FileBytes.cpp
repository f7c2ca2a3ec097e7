#include "platform/cache/FileBytes.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file copies nothing, which sets failbit on the output; only a failed read counts.
  if (in.peek() != std::char_traits<char>::eof()) bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace platform
