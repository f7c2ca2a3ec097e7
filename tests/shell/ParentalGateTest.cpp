// The parental gate before every way out of the game: failed or closed it opens nothing; passed
// it opens exactly the page the button always opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/scene/Resources.h"
#include "shell/ParentalGate.h"

using namespace platform;
using testing_support::runGame;

namespace {

// Reads the page from settings.json at run time, so the expected address follows the data. The key
// is taken whole: "privacy.Brontis" is one key under "urls", not a path into nested objects. A key
// that is not there throws and fails the test, instead of comparing with an empty address.
std::string settingUrl(const std::string& key) {
  std::ifstream in(std::filesystem::path(SLIME_SOURCE_DIR) / "assets/settings.json");
  return nlohmann::json::parse(in).at("urls").at(key).get<std::string>();
}

// Gives the opened pages in the order of the run's "url" events. An event without its field still
// adds an empty string, so the count of openings stays right.
std::vector<std::string> urlsOf(const testing_support::GameRun& run) {
  std::vector<std::string> urls;
  for (auto& line : run.events("url")) urls.push_back(line.value("url", ""));
  return urls;
}

TEST(ParentalGateRun, EveryWayOutOpensItsPageOnlyWhenTheGateIsPassed) {
  struct Case {
    const char* scene;
    const char* button;
    std::vector<std::string> options;
    const char* answer;  // script lines after the tap
    const char* page;    // the settings key of the page opened, or null for none
  };
  // The gate is settled either by the --gate option, which needs no answer line, or by a script
  // line after the tap. The twenty nines do not fit a 64-bit integer: such an answer must be
  // refused like a wrong one, with no error event and a clean exit.
  const Case cases[] = {
      {"HOT BALL", "Rate", {"--gate", "fail"}, "", nullptr},
      {"HOT BALL", "Rate", {"--gate", "pass"}, "", "storePage"},
      {"HOT BALL", "Rate", {}, "gate pass\n", "storePage"},
      {"HOT BALL", "Rate", {}, "gate fail\n", nullptr},
      {"HOT BALL", "Rate", {}, "gate answer banana\n", nullptr},
      {"HOT BALL", "Rate", {}, "gate answer 99999999999999999999\n", nullptr},
      {"HOT BALL", "Rate", {}, "tap Close\n", nullptr},
      {"HOT BALL", "Rate", {}, "", nullptr},  // left asking
      {"seletion", "Prismo", {}, "gate pass\n", "siblingPrismoSlime"},
      {"seletion", "Jestra", {}, "gate pass\n", "siblingJestraGame"},
      {"seletion", "Jestra", {}, "gate fail\n", nullptr},
      {"Policy", "Privacy", {}, "gate pass\n", "privacy.Brontis"},
      {"Policy", "Terms", {}, "gate pass\n", "terms.Brontis"},
      {"Policy", "Terms", {"--gate", "fail"}, "", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--scene", c.scene};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The third case, for instance, plays "frames 5, tap Rate, frames 2, gate pass, frames 2". The
    // frames before the answer let the tap bring up the gate, and those after it let a page
    // opening be reported before the run ends.
    auto run = runGame(args, std::string("frames 5\ntap ") + c.button + "\nframes 2\n" + c.answer + "frames 2\n");
    const std::string what = std::string(c.scene) + " " + c.button + " [" + c.answer + "]";
    ASSERT_EQ(run.status, 0) << what << run.stderrText;
    EXPECT_TRUE(run.events("error").empty()) << what << ": " << (run.events("error").empty() ? "" : run.events("error")[0].dump());
    const auto urls = urlsOf(run);
    if (c.page) {
      // Stops here unless there is exactly one page, as the next line indexes the list; two would
      // mean that one pass opened the page twice.
      ASSERT_EQ(urls.size(), 1u) << what;
      EXPECT_EQ(urls[0], settingUrl(c.page)) << what;
    } else {
      EXPECT_TRUE(urls.empty()) << what;
    }
  }
}

class GateTest : public testing_support::WorldTest {
 protected:
  // The asset root has to be set before the template is instantiated from it. ask() is static, so
  // the tests count on it using this instance, whose fields they read.
  GateTest() {
    Assets::setRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    gate = Resources::instantiate("ParentalGate")->getComponent<ParentalGate>();
  }
  ParentalGate* gate = nullptr;
  int done = 0;
  // Counts the passes instead of setting a flag, so a callback run twice would show.
  void ask() {
    ParentalGate::ask("test", [this] { ++done; });
  }
  // Presses one key per character, so the string may hold digits only. There is no confirming key:
  // the gate judges by itself once the second digit is in.
  void type(const std::string& digits) {
    for (char d : digits) gate->Digit(d - '0');
  }
};

TEST_F(GateTest, TheRightAnswerTypedOnTheNumberKeysPassesOnceAndAWrongOneClosesTheGate) {
  ask();
  ASSERT_TRUE(gate->isAsking());
  EXPECT_TRUE(gate->panel->activeSelf());
  const std::string right = std::to_string(gate->rightAnswer());
  EXPECT_EQ(right.size(), 2u) << "a two-digit answer: a child tapping at random rarely hits it";
  int a = 0, b = 0;
  // The sign between the numbers is several bytes in UTF-8 and must match the label byte for byte.
  // A result of 2 means both factors were read: "12 × 7 = ?" would give 12 and 7, to be checked
  // against 84.
  ASSERT_EQ(std::sscanf(gate->question->text.c_str(), "%d \u00d7 %d = ?", &a, &b), 2) << gate->question->text;
  EXPECT_EQ(a * b, gate->rightAnswer()) << "the question shown is the one checked";
  type(right);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(gate->isAsking());
  EXPECT_FALSE(gate->panel->activeSelf());
  type(right);  // keys of a closed gate do nothing
  EXPECT_EQ(done, 1);

  ask();
  // Stays at two digits, as the gate judges at the second: 56 gives 57, but 99 gives 98, since 100
  // would have a third digit.
  const std::string wrong = std::to_string(gate->rightAnswer() == 99 ? 98 : gate->rightAnswer() + 1);
  type(wrong.substr(0, 1));
  EXPECT_TRUE(gate->isAsking()) << "one digit of two is not yet an answer";
  type(wrong.substr(1));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(gate->isAsking()) << "a wrong answer closes the gate";
}

TEST_F(GateTest, EachAskingPicksItsQuestionAfresh) {
  std::set<std::string> questions;
  for (int i = 0; i < 8; ++i) {
    ask();
    questions.insert(gate->question->text);
    gate->Close();
  }
  // Asks for just two different questions in eight, because a fresh pick may repeat an earlier one
  // and the set merges repeats.
  EXPECT_GT(questions.size(), 1u);
  EXPECT_EQ(done, 0) << "closing does nothing else";
}

}  // namespace

namespace {

// Unlike GateTest, this fixture instantiates no gate, so the first ask() has to make one.
class GateNotPlaced : public testing_support::WorldTest {};

// A scene that placed no gate (a scene still to get one) still asks: the template is made.
TEST_F(GateNotPlaced, TheGateIsMadeOnFirstUseSoNoPageOpensUngated) {
  Assets::setRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
  int done = 0;
  ParentalGate::ask("rate", [&done] { ++done; });
  ParentalGate* gate = ParentalGate::asking();
  ASSERT_TRUE(gate);
  EXPECT_EQ(done, 0);
  // Hands over the whole answer as text, without going through the digit keys.
  gate->Answer(std::to_string(gate->rightAnswer()));
  EXPECT_EQ(done, 1);
  ParentalGate::ask("rate", [&done] { ++done; });
  EXPECT_EQ(ParentalGate::asking(), gate) << "the one made is used again";
}

}  // namespace
