// Whole files read into memory: every byte as it is on disk (zeros, sizes past one read block,
// nothing at all), and no bytes for a file that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cache/FileBytes.h"

namespace platform {
namespace {

TEST(FileBytes, ReturnsEveryByteOfTheFileOrNothingWhenThereIsNone) {
  const std::filesystem::path folder = std::filesystem::path(SLIME_BINARY_DIR) / "file_bytes";
  std::filesystem::create_directories(folder);
  std::string large(300'000, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 % 256);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty", ""}, {"zeros inside", std::string("a\0b\0\0c", 6)}, {"large", large}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = folder / c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    const auto read = readFileBytes(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.bytes);
  }
  EXPECT_FALSE(readFileBytes(folder / "no such file").has_value());
}

}  // namespace
}  // namespace platform
