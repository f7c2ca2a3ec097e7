// The engine's layering check (scripts/check-layers): the tree keeps to its service table, and the
// check finds each kind of fault in a small tree made for it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../support/TestWorld.h"

using testing_support::TempDir;

namespace {

// A status of -1 stands for a run with no exit code: the pipe did not open, or the process did not
// end by exiting.
struct CheckRun {
  int status = -1;
  std::string output;
};

// Runs the script on the given source folder and waits for it to end. Its error stream is joined
// to the output so that either can be searched and shown, and the quotes keep a path with spaces
// as one argument.
CheckRun checkLayers(const std::string& srcDir) {
  std::string cmd = std::string("python3 '") + SLIME_SOURCE_DIR + "/scripts/check-layers' --src '" + srcDir + "' 2>&1";
  CheckRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  // The output has been read to its end by now, so the script cannot be stuck on a full pipe. What
  // pclose returns is a wait status, from which the exit code still has to be taken.
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// Two services, the upper one using the lower, beside a game folder.
const char* const kTable = "platform_service(low)\nplatform_service(high DEPENDS low)\n";

// A small tree that keeps all the rules: the upper service uses the lower one it declares, a
// service includes its own header by full path and by bare name, and the game includes the engine.
// Each fault case changes this tree, so a rule broken here would blur them all.
void writeGoodTree(const TempDir& dir) {
  dir.write("src/platform/CMakeLists.txt", kTable);
  dir.write("src/platform/low/Low.h", "#pragma once\n#include <vector>\n");
  dir.write("src/platform/low/Low.cpp", "#include \"platform/low/Low.h\"\n#include \"Low.h\"\n");
  dir.write("src/platform/high/High.h", "#pragma once\n#include \"platform/low/Low.h\"\n");
  dir.write("src/platform/high/High.cpp", "#include \"platform/high/High.h\"\n");
  dir.write("src/game/Thing.h", "#pragma once\n#include \"platform/high/High.h\"\n");
}

TEST(Layering, TheEngineKeepsToItsServiceTable) {
  // Checks the real source tree, so a layering fault in the engine fails this test with the
  // script's output as the message.
  CheckRun run = checkLayers(std::string(SLIME_SOURCE_DIR) + "/src");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(Layering, AWellLayeredTreePasses) {
  TempDir dir;
  writeGoodTree(dir);
  CheckRun run = checkLayers((dir.path() / "src").string());
  EXPECT_EQ(run.status, 0) << run.output;
}

struct FaultCase {
  const char* name;
  // A path that the good tree already has is replaced, and a new one is added.
  std::vector<std::pair<std::string, std::string>> files;  // written over the good tree
  const char* expected;                                     // part of the fault's line
  // Lets the test framework show a case by its name when it prints the parameter.
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class LayeringFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LayeringFaults, TheCheckFailsNamingTheFault) {
  TempDir dir;
  writeGoodTree(dir);
  for (const auto& [path, text] : GetParam().files) dir.write(path, text);
  CheckRun run = checkLayers((dir.path() / "src").string());
  // A status of exactly 1 tells a reported fault from a script that could not be started. A Python
  // script that dies of an exception also exits with 1, so the text is checked too.
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(GetParam().expected), std::string::npos) << run.output;
}

// Each case breaks one rule and gives the start or the whole of the line expected for it. The
// relative cases show that paths are resolved from the including file: "../high/High.h" in low is
// platform/high/High.h, even with spaces around the "#". The cycle case also makes low include
// high, so that both declared dependencies are in use. Where a file and line are expected, the
// number is that of the offending include in the text written.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringFaults,
    ::testing::Values(
        FaultCase{"lower_includes_upper",
                  {{"src/platform/low/Low.cpp", "#include \"platform/low/Low.h\"\n#include \"platform/high/High.h\"\n"}},
                  "src/platform/low/Low.cpp:2: low includes platform/high/High.h but does not declare high"},
        FaultCase{"relative_include_into_another_service",
                  {{"src/platform/low/Low.h", "#pragma once\n  #  include \"../high/High.h\"\n"}},
                  "src/platform/low/Low.h:2: low includes platform/high/High.h"},
        FaultCase{"engine_includes_game",
                  {{"src/platform/high/High.cpp", "#include \"platform/high/High.h\"\n#include \"game/Thing.h\"\n"}},
                  "src/platform/high/High.cpp:2: engine code includes game code (game/Thing.h)"},
        FaultCase{"engine_includes_game_by_relative_path",
                  {{"src/platform/high/High.cpp", "#include \"../../game/Thing.h\"\n#include \"platform/low/Low.h\"\n"}},
                  "src/platform/high/High.cpp:1: engine code includes game code"},
        FaultCase{"dependency_listed_below_its_user",
                  {{"src/platform/CMakeLists.txt", "platform_service(high DEPENDS low)\nplatform_service(low)\n"}},
                  "service high depends on low, which is listed below it"},
        FaultCase{"services_in_a_cycle",
                  {{"src/platform/CMakeLists.txt", "platform_service(low DEPENDS high)\nplatform_service(high DEPENDS low)\n"},
                   {"src/platform/low/Low.cpp", "#include \"platform/high/High.h\"\n"}},
                  "the services form a cycle: "},
        FaultCase{"unknown_dependency",
                  {{"src/platform/CMakeLists.txt", "platform_service(low)\nplatform_service(high DEPENDS low middle)\n"}},
                  "service high depends on middle, which is not a service"},
        FaultCase{"folder_missing_from_the_table",
                  {{"src/platform/extra/Extra.h", "#pragma once\n"}},
                  "src/platform/extra: not in the service table"},
        FaultCase{"table_names_no_folder",
                  {{"src/platform/CMakeLists.txt", std::string(kTable) + "platform_service(gone DEPENDS low)\n"}},
                  "service gone has no folder src/platform/gone"},
        FaultCase{"declared_dependency_never_used",
                  {{"src/platform/high/High.h", "#pragma once\n"}},
                  "service high declares low but includes nothing from it"}));

}  // namespace
