// Every scene name the game uses, in code or in scene data, is a scene of the build list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "shell/SceneNames.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = SLIME_SOURCE_DIR;

// A file that cannot be opened gives an empty string: the JSON parser then throws, while a pattern
// search simply finds nothing.
std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::set<std::string> buildList() {
  auto data = nlohmann::json::parse(slurp(kSource / "assets/scenes/build.json"));
  return data.at("scenes").get<std::set<std::string>>();
}

// Every string held by a field whose name speaks of a scene ("backScene", "mySceneName", ...),
// except references to objects ("LoadingScene": "@loading" is the loading overlay).
void collectSceneNames(const nlohmann::json& j, const std::string& key, const std::string& where,
                       std::vector<std::pair<std::string, std::string>>& out) {
  // Array items keep the key of the field that holds the array, so both names in "backScenes":
  // ["A", "B"] are collected under "backScenes". Object members go by their own keys instead.
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) collectSceneNames(v, k, where, out);
  } else if (j.is_array()) {
    for (auto& v : j) collectSceneNames(v, key, where, out);
  } else if (j.is_string() && !j.get<std::string>().empty() && j.get<std::string>().front() != '@') {
    std::string lower = key;
    // Lower-casing lets "mySceneName" match "scene"; the cast is needed because tolower is
    // undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("scene") != std::string::npos) out.emplace_back(j.get<std::string>(), where + " " + key);
  }
}

// Checks one direction only: a scene of the build list may be absent from kAll.
TEST(SceneNames, TheCodesListNamesOnlyScenesOfTheBuildList) {
  const auto scenes = buildList();
  for (const char* name : SceneNames::kAll) EXPECT_TRUE(scenes.count(name)) << "\"" << name << "\" is not in build.json";
}

TEST(SceneNames, SceneDataNamesOnlyScenesOfTheBuildList) {
  const auto scenes = buildList();
  std::vector<std::pair<std::string, std::string>> used;
  // build.json is left out because its own "scenes" array would be collected too, and the check
  // below that some names were found could then never fail.
  for (const char* folder : {"assets/scenes", "assets/resources"})
    for (auto& entry : fs::directory_iterator(kSource / folder))
      if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
        collectSceneNames(nlohmann::json::parse(slurp(entry.path())), "", entry.path().filename().string(), used);
  EXPECT_FALSE(used.empty()) << "the data names some scenes (Back leads somewhere)";
  for (auto& [name, where] : used) EXPECT_TRUE(scenes.count(name)) << where << ": \"" << name << "\" is not in build.json";
}

TEST(SceneNames, CodeLoadsScenesByNameOnlyThroughTheList) {
  // Matches loadScene("X"), also with spaces or line breaks around the bracket, but not
  // loadScene(SceneNames::kX). Case counts, so LoadScene( is not matched.
  const std::regex literal(R"(loadScene\s*\(\s*")");
  for (auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    EXPECT_FALSE(std::regex_search(slurp(entry.path()), literal))
        << entry.path() << " loads a scene by a literal name; add it to shell/SceneNames.h";
  }
}

}  // namespace
