/*
 * Runs the start-up flow against four stub scenes: the splash screen's timed route, the scene and
 * web pages that Policy opens, and the defaults of the shared GameManager. The fixture collects
 * url trace events and log texts in one list, in order of arrival, so a test can see which pages
 * were opened and which warnings were written. The splash test goes through twice, and consent set
 * between the passes changes where the second one ends.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/TestWorld.h"
#include "platform/ads/AdProvider.h"
#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/trace/Trace.h"
#include "shell/GameManager.h"
#include "platform/runner/LaunchOptions.h"
#include "shell/Policy.h"
#include "shell/SplashScreen.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

class Startup : public WorldTest {
 protected:
  Startup() {
    // Build indices follow the order of this list from 0, so MainMenuScene 2 is "Menu" and 3 is
    // "Named".
    useScenes({{"Splash", R"({"objects": [{"name": "S", "components": [{"type": "SplashScreen", "MainMenuScene": 2}]}]})"},
               {"Consent", R"({"objects": []})"},
               {"Menu", R"({"objects": []})"},
               {"Named", R"({"objects": []})"}});
    // The lambda captures nothing; the fixture reaches it through the self pointer.
    Trace::setListener([](const nlohmann::json& l, void* self) {
      if (l["ev"] == "url") static_cast<Startup*>(self)->lines.push_back(l);
    }, this);
    logSink = Log::addSink([this](LogLevel, const std::string& text) { lines.push_back({{"ev", "log"}, {"text", text}}); });
  }
  ~Startup() override {
    // Both callbacks hold this fixture, so they are detached before its members are destroyed.
    Trace::setListener(nullptr, nullptr);
    Log::removeSink(logSink);
  }
  int logSink = 0;
  std::string sceneAfter(double seconds) {
    SceneManager::loadScene("Splash");
    // Counts 60 frames to a second plus two spare: 3.9 gives 236 frames, 4.0 gives 242.
    frames(static_cast<int>(seconds * 60) + 2);
    return SceneManager::activeScene().name;
  }
  std::vector<nlohmann::json> lines;
};

TEST_F(Startup, SplashRoutesToConsentOnFirstLaunchAndToTheMenuAfterwards) {
  EXPECT_EQ(sceneAfter(3.9), "Splash");
  frames(10);
  EXPECT_EQ(SceneManager::activeScene().name, "Consent");
  AdProvider::setConsent(true);
  EXPECT_EQ(sceneAfter(4.0), "Menu");
}

TEST_F(Startup, LetsPlayUsesABuildIndexEvenWithCallSceneWithName) {
  GameObject& o = world->createObject("Policy");
  auto* p = o.addComponent<Policy>();
  p->MainMenuSceneNumber = 2;
  p->MainMenuSceneName = 3;
  // With the flag set, MainMenuSceneName is used, still as an index: 3 loads "Named", where
  // MainMenuSceneNumber would give "Menu".
  p->CallSceneWithName = true;
  p->LetsPlay();
  frames(1);
  EXPECT_EQ(SceneManager::activeScene().name, "Named");
  EXPECT_FALSE(AdProvider::consentWasEverSet());  // Let's Play records nothing
}

TEST_F(Startup, AccountPagesFollowTheAccountTable) {
  Assets::setRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
  LaunchOptions::current().gate = GateMode::Pass;  // the grown-ups' gate is tested on its own
  std::string error;
  ASSERT_TRUE(Settings::load(error)) << error;
  auto* p = world->createObject("Policy").addComponent<Policy>();
  struct Case {
    Policy::Acount account;
    bool privacy, terms;
  };
  for (Case c : {Case{Policy::Acount::Arvelle, true, false}, Case{Policy::Acount::Brontis, true, true},
                 Case{Policy::Acount::Corvane, false, true}, Case{Policy::Acount::Jestra, true, false}}) {
    p->account = c.account;
    lines.clear();
    p->PrivacyPolicy();
    p->TermsAndCondition();
    size_t urls = 0;
    // Log entries share the list, so only url events are counted.
    for (auto& l : lines) urls += l["ev"] == "url";
    EXPECT_EQ(urls, size_t(c.privacy) + size_t(c.terms)) << Policy::accountName(c.account);
  }
  p->account = Policy::Acount::None;
  lines.clear();
  p->PrivacyPolicy();
  p->TermsAndCondition();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["text"], "=====Warning=====");
  EXPECT_EQ(lines[1]["text"], "Please! Select Account");
}

TEST(GameManagerRecord, IsCreatedOnceWithItsDefaults) {
  GameManager& g = GameManager::Instance();
  EXPECT_EQ(&g, &GameManager::Instance());
  EXPECT_EQ(g.ItemColorSelect, 2);
  EXPECT_EQ(g.ItemTypeSelection, 2);
}

}  // namespace
