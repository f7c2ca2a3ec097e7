/*
 * Checks the store against a real file in a temporary folder, from single reads and writes to a
 * killed process and a file that is no database. The store is reached through static calls, so the
 * open store is state shared by the whole process: each test opens it on the fixture's path and
 * the fixture closes it afterwards. Two tests open the same path again to see what really reached
 * the disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../support/TestWorld.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

using namespace platform;
using testing_support::TempDir;

namespace {

// path is built from dir, so dir has to be declared first. The destructor body closes the store
// before dir removes the folder.
class StoreFile : public ::testing::Test {
 protected:
  ~StoreFile() override { Store::close(); }
  TempDir dir;
  std::string path = (dir.path() / "store.sqlite").string();
};

TEST_F(StoreFile, AbsentKeysReadZeroOrEmptyAndKeysWithQuotesRoundTrip) {
  Store::open(path);
  EXPECT_EQ(Store::getInt("slime2D"), 0);
  EXPECT_EQ(Store::getString("MagnaticSlime"), "");
  // Pasted into an SQL statement, this key would end the string and drop the table; reading it
  // back shows that it is handled as plain data.
  const std::string odd = "a'); DROP TABLE game_keys; --";
  Store::setString(odd, "Watched");
  Store::setInt("Slime3", 1);
  EXPECT_EQ(Store::getString(odd), "Watched");
  EXPECT_EQ(Store::getInt("Slime3"), 1);
  EXPECT_EQ(Store::getInt(odd), 0);  // a string key does not read as an integer
  Store::setInt(odd, 5);              // the key changes type
  EXPECT_EQ(Store::getString(odd), "");
  EXPECT_EQ(Store::getInt(odd), 5);
}

TEST_F(StoreFile, WriteSurvivesAKillRightAfterItReturns) {
  // The fork comes before this process opens the store, because an SQLite connection must not be
  // carried across a fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Store::open(path);
    Store::setInt("ads", 41);
    Store::setString("MagnaticSlime", "Watched");
    // SIGKILL cannot be caught, so no destructor, exit handler or close runs in the child. Only
    // what the two setters had already handed over can be found later.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Store::open(path);
  EXPECT_EQ(Store::getInt("ads"), 41);
  EXPECT_EQ(Store::getString("MagnaticSlime"), "Watched");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the owner's only
}

TEST_F(StoreFile, UnreadableFileIsMovedAsideWithAWarningAndAnEmptyStoreStarts) {
  std::ofstream(path) << "this is not a database, just a child's drawing of one";
  std::vector<std::string> warnings;
  // The sink refers to the local warnings list, so it is removed before that list goes out of
  // scope.
  int sink = Log::addSink([&](LogLevel level, const std::string& text) {
    if (level == LogLevel::Warning) warnings.push_back(text);
  });
  Store::open(path);
  Log::removeSink(sink);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("moved aside"), std::string::npos);
  int aside = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find("store.sqlite.broken-") == 0) {
      ++aside;
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_NE(text.find("child's drawing"), std::string::npos);  // kept as it was
    }
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(Store::getInt("rope"), 0);
  Store::setInt("rope", 1);
  // Closing and opening again shows that the new store is written to disk and not just held in
  // memory.
  Store::close();
  Store::open(path);
  EXPECT_EQ(Store::getInt("rope"), 1);
}

TEST_F(StoreFile, ProviderRecordsAreApartFromTheGameKeys) {
  Store::open(path);
  EXPECT_FALSE(Store::getProviderRecord("consent"));
  Store::setProviderRecord("consent", "granted");
  EXPECT_EQ(Store::getProviderRecord("consent").value_or(""), "granted");
  EXPECT_FALSE(Store::hasKey("consent"));
}

}  // namespace
