// The scene formatter (scripts/fmt-scenes): every asset of the tree is in its form, and the form is
// what it promises (defaults left out, short lists on one line, a fixed key order).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/CommandRun.h"
#include "../support/TestWorld.h"

using testing_support::TempDir;

namespace {

using FormatterRun = testing_support::CommandRun;

FormatterRun formatter(const std::string& args) {
  std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy python3 '") + SLIME_SOURCE_DIR +
                    "/scripts/fmt-scenes' --game '" + SLIME_EXE + "' " + args + " 2>&1";
  return testing_support::runCommand(cmd);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SceneFormat, EverySceneAndTemplateOfTheTreeIsInTheForm) {
  FormatterRun run = formatter("--check");
  EXPECT_EQ(run.status, 0) << run.output;
}

struct FormatCase {
  const char* name;
  const char* input;
  const char* canonical;
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class SceneFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SceneFormatCases, CheckRefusesTheInputAndFormattingGivesTheForm) {
  TempDir dir;
  std::string file = dir.write("scenes/Case.json", GetParam().input);
  FormatterRun check = formatter("--check '" + file + "'");
  EXPECT_EQ(check.status, 1) << check.output;
  EXPECT_NE(check.output.find("Case.json"), std::string::npos) << check.output;

  FormatterRun format = formatter("'" + file + "'");
  ASSERT_EQ(format.status, 0) << format.output;
  EXPECT_EQ(slurp(file), GetParam().canonical);
  EXPECT_EQ(formatter("--check '" + file + "'").status, 0) << "the form is stable";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFormatCases,
    ::testing::Values(
        // Fresh-component defaults go (a float field's default matched as the float it is), the
        // object header's defaults and an identity transform go; type comes first, then the fields
        // in the order the type describes them.
        FormatCase{"defaults_left_out",
                   R"({"objects": [{"components": [{"matchWidthOrHeight": 0.5, "referenceResolution": [1280, 720], "type": "Canvas",
                      "enabled": true, "sortingOrder": 2}], "active": true, "tag": "Untagged", "name": "C",
                      "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]}, "children": []}]})",
                   "{\"objects\": [{\"name\": \"C\", \"components\": [{\"type\": \"Canvas\", \"sortingOrder\": 2}]}]}\n"},
        // A template instance's header overrides the template's, so its defaults stay; its overrides
        // come sorted; an equal three-part scale becomes one number.
        FormatCase{"instance_header_kept",
                   R"({"objects": [{"set": {"Home/Button.onClick.0.target": "@c", "Back/Button.onClick.0.target": "@c"},
                      "active": true, "template": "UICanvas", "transform": {"rotation": [0, 0, 0]}},
                      {"name": "S", "transform": {"scale": [2, 2, 2]}}]})",
                   "{\n"
                   "  \"objects\": [\n"
                   "    {\n"
                   "      \"template\": \"UICanvas\",\n"
                   "      \"set\": {\"Back/Button.onClick.0.target\": \"@c\", \"Home/Button.onClick.0.target\": \"@c\"},\n"
                   "      \"active\": true,\n"
                   "      \"transform\": {\"rotation\": [0, 0, 0]}\n"
                   "    },\n"
                   "    {\"name\": \"S\", \"transform\": {\"scale\": 2}}\n"
                   "  ]\n"
                   "}\n"},
        // Long lists of plain values fill lines instead of taking one line per element.
        FormatCase{"long_lists_filled",
                   "{\"objects\": [{\"name\": \"Stops\", \"components\": [{\"type\": \"MeshRenderer\", \"materials\": [\n"
                   "\"Slime/Pink\",\n\"Slime/Blue\",\n\"Slime/Green\",\n\"Slime/Yellow\",\n\"Slime/Purple\",\n"
                   "\"Slime/Orange\",\n\"Slime/Red\",\n\"Slime/Teal\"]}]}]}",
                   "{\n"
                   "  \"objects\": [\n"
                   "    {\n"
                   "      \"name\": \"Stops\",\n"
                   "      \"components\": [\n"
                   "        {\n"
                   "          \"type\": \"MeshRenderer\",\n"
                   "          \"materials\": [\n"
                   "            \"Slime/Pink\", \"Slime/Blue\", \"Slime/Green\", \"Slime/Yellow\", \"Slime/Purple\",\n"
                   "            \"Slime/Orange\", \"Slime/Red\", \"Slime/Teal\"\n"
                   "          ]\n"
                   "        }\n"
                   "      ]\n"
                   "    }\n"
                   "  ]\n"
                   "}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
