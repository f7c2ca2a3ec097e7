// A store path that is not a file (a folder, a device) is left alone: the run keeps its values
// in memory instead of moving the thing aside.

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TestWorld.h"
#include "platform/store/Store.h"

namespace {

TEST(StoreNotAFile, AFolderInTheWayIsNeitherMovedNorReplaced) {
  testing_support::TempDir dir;
  const auto folder = dir.path() / "store.sqlite";
  std::filesystem::create_directories(folder);
  platform::Store::open(folder.string());
  platform::Store::setInt("level", 3);
  EXPECT_EQ(platform::Store::getInt("level"), 3) << "kept for this run";
  platform::Store::close();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  int others = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) others += e.path() != folder;
  EXPECT_EQ(others, 0) << "nothing moved aside next to it";
}

}  // namespace
