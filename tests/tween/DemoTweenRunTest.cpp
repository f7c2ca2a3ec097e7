#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The log lines of a headless run of the tween demo scene, with the game time of each.
std::vector<std::pair<double, std::string>> demoLog() {
  std::string command = std::string(SLIME_EXE) + " --headless --scene DemoTween --seconds 3 --trace - 2>/dev/null";
  std::vector<std::pair<double, std::string>> lines;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) {
    auto j = nlohmann::json::parse(buffer, nullptr, false);
    if (!j.is_discarded() && j.value("ev", "") == "log") lines.emplace_back(j["t"].get<double>(), j["text"].get<std::string>());
  }
  EXPECT_EQ(pclose(out), 0);
  return lines;
}

}  // namespace

TEST(DemoTweenRunTest, TheDemoSceneRunsItsTweensAnimatorAndSwingOnTime) {
  auto lines = demoLog();
  auto at = [&](const std::string& text) {
    for (auto& [t, line] : lines)
      if (line == text) return t;
    ADD_FAILURE() << "no log line \"" << text << "\"";
    return -1.0;
  };
  EXPECT_NEAR(at("mover arrived at (3.00, 0.00, 0.00)"), 0.8, 1e-6);
  EXPECT_NEAR(at("mover landed at (0.00, -1.00, 0.00)"), 1.75, 1e-6);
  EXPECT_NEAR(at("pulse settled at scale (1.00, 1.00, 1.00)"), 1.8, 1e-6);
  EXPECT_NEAR(at("stroke 1"), 0.75, 1e-6);
  EXPECT_NEAR(at("stroke 3"), 1.75, 1e-6);
  // Frozen at 2 s: the report half a second later reads the same time.
  EXPECT_GT(at("animator in Stir at normalized time 2.966667"), 2.4);
  for (auto& [t, line] : lines) EXPECT_EQ(line.find("stroke 4"), std::string::npos) << "stirred on while frozen";
}
