// Store files the game did not leave as it left them: tables of another shape, read-only copies,
// names too long to move aside. Each gives one honest warning, loses nothing that was readable and
// never reports a failed write as written.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../support/LogCapture.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "platform/store/Store.h"

using namespace platform;
using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::TraceCapture;

namespace {

// The one row, rope with the value 1, tells a file that was read from a run that started empty,
// where the same key reads 0.
const char* kGameKeys = "CREATE TABLE game_keys (key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                        "INSERT INTO game_keys VALUES ('rope', 1, NULL);";

// A failed ASSERT here marks the test as failed but returns only from this helper, so the calling
// test still runs on.
void makeDatabase(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The header's write version above 2: every SQLite opens the file read-only, as on read-only media.
void markReadOnly(const std::string& path) {
  // Opening for both reading and writing keeps the existing bytes; an output stream opened with
  // out alone would empty the database first.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // Offset 18 holds the write version. The read version in the next byte keeps its value, so the
  // tables can still be read.
  f.seekp(18);
  f.put(3);
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct OddFile {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* warningSays;
  // Text that belongs to a different outcome, so a case fails if the store warns about the wrong
  // thing.
  const char* warningNeverSays;
  int ropeReads;  // the game key kept in the file, or 0 when the run starts empty
  friend void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }
};

class OddStoreFiles : public ::testing::TestWithParam<OddFile> {
 protected:
  // Runs even when an ASSERT ends the test early, and before dir is destroyed, so the store is
  // closed before its folder is removed.
  ~OddStoreFiles() override { Store::close(); }
  TempDir dir;
};

TEST_P(OddStoreFiles, GiveOneHonestWarningAndLoseNothingReadable) {
  const OddFile& c = GetParam();
  // A name of 240 letters fits the usual limit of 255 bytes, but the 8 characters of ".broken-"
  // leave only 7 for the rest of a moved-aside name.
  const std::string path = (dir.path() / (std::string(c.name) == "name_too_long_to_move_aside" ? std::string(240, 's') : "store.sqlite")).string();
  c.make(path);
  // Taken before the store opens, so the comparison at the end covers the opening as well as the
  // write.
  const std::string before = contents(path);
  // Both captures must exist before open, which is where the warning is logged.
  LogCapture log;
  TraceCapture trace;
  Store::open(path);
  auto warnings = log.texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(c.warningSays), std::string::npos) << warnings[0];
  EXPECT_EQ(warnings[0].find(c.warningNeverSays), std::string::npos) << warnings[0];
  EXPECT_EQ(Store::getInt("rope"), c.ropeReads);
  EXPECT_FALSE(Store::getProviderRecord("consent"));
  EXPECT_TRUE(std::filesystem::exists(path)) << "left where it was";
  Store::setInt("slime", 3);
  ASSERT_EQ(trace.count("store"), 1u);
  // Either outcome of the write passes as long as the trace agrees with it: if slime reads 3,
  // failed must be false or absent, otherwise it must be true.
  for (auto& line : trace.of("store")) EXPECT_EQ(line.value("failed", false), Store::getInt("slime") != 3) << line;
  Store::close();
  // That case's file is writable, so setting slime may change its bytes.
  if (std::string(c.name) != "foreign_provider_table") {
    EXPECT_EQ(contents(path), before) << "not touched";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddStoreFiles,
    ::testing::Values(
        OddFile{"foreign_provider_table",
                [](const std::string& p) {
                  // Unlike the table in the next case, value may be NULL here, and the consent row
                  // uses that. The test expects such a record to read as absent.
                  makeDatabase(p, std::string(kGameKeys) + "CREATE TABLE provider_records (key TEXT PRIMARY KEY, value TEXT);"
                                                           "INSERT INTO provider_records VALUES ('consent', NULL);");
                },
                "another layout", "could not be read", 1},
        OddFile{"read_only_with_the_tables",
                [](const std::string& p) {
                  makeDatabase(p, std::string(kGameKeys) + "CREATE TABLE provider_records (key TEXT PRIMARY KEY, value TEXT NOT NULL);");
                  markReadOnly(p);
                },
                "read-only", "could not be read", 1},
        OddFile{"read_only_without_the_tables",
                [](const std::string& p) {
                  makeDatabase(p, "CREATE TABLE drawings (id INTEGER PRIMARY KEY, picture BLOB);");
                  markReadOnly(p);
                },
                "read-only", "could not be read", 0},
        OddFile{"name_too_long_to_move_aside",
                [](const std::string& p) { std::ofstream(p) << "not a database, a shopping list"; },
                "could not be moved aside", "moved aside to", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
