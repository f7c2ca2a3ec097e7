// A first launch starts the driver's shader cache from the build's copy: each baked folder the
// player's cache home lacks is copied whole; one the player has is never touched; no baked
// folder is nothing to do; a copy that fails warns once and leaves no half folder behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/log/Log.h"
#include "platform/window/ShaderCacheSeed.h"

namespace platform::shader_seed_tests {

namespace fs = std::filesystem;

namespace {

class SeedFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root = fs::temp_directory_path() / ("slime-seed-test-" + std::to_string(rd()) + std::to_string(rd()));
    baked = root / "baked";
    home = root / "home";
    write(baked / "driver_cache" / "ab" / "entry", "compiled");
    write(baked / "driver_cache" / "index", "sizes");
    sink = Log::addSink([this](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
  }
  void TearDown() override {
    Log::removeSink(sink);
    fs::remove_all(root);
  }
  static void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path root;
  fs::path baked, home;
  int warnings = 0;
  int sink = 0;
};

}  // namespace

TEST_F(SeedFolders, AHomeWithoutTheDriversCacheGetsTheWholeBakedCopy) {
  EXPECT_TRUE(ShaderCacheSeed::seed(baked, home));
  EXPECT_EQ(read(home / "driver_cache" / "ab" / "entry"), "compiled");
  EXPECT_EQ(read(home / "driver_cache" / "index"), "sizes");
  size_t entries = 0;
  for (const auto& e : fs::recursive_directory_iterator(home)) entries += e.is_regular_file();
  EXPECT_EQ(entries, 2u) << "nothing beside the copy is left in the player's folder";
  EXPECT_EQ(warnings, 0);
}

TEST_F(SeedFolders, APlayersOwnCacheIsNeverTouched) {
  write(home / "driver_cache" / "cd" / "mine", "the player's own");
  EXPECT_TRUE(ShaderCacheSeed::seed(baked, home));
  EXPECT_FALSE(fs::exists(home / "driver_cache" / "ab"));
  EXPECT_EQ(read(home / "driver_cache" / "cd" / "mine"), "the player's own");
}

TEST_F(SeedFolders, NothingBakedOrNowhereToPutItIsNothingToDo) {
  EXPECT_TRUE(ShaderCacheSeed::seed(root / "not-baked", home));
  EXPECT_FALSE(fs::exists(home));
  EXPECT_TRUE(ShaderCacheSeed::seed(baked, {}));
  EXPECT_EQ(warnings, 0);
}

TEST_F(SeedFolders, ACopyThatCannotBeMadeWarnsOnceAndLeavesNoHalfFolder) {
  write(root / "a-file", "x");
  const fs::path impossible = root / "a-file" / "home";  // a folder that can never be made
  EXPECT_FALSE(ShaderCacheSeed::seed(baked, impossible));
  EXPECT_EQ(warnings, 1);
  for (const auto& e : fs::directory_iterator(root)) EXPECT_EQ(e.path().filename().string().find(".seed."), std::string::npos);
}

}  // namespace platform::shader_seed_tests
