/*
 * Joins "privacy." or "terms." with the account's name to make a settings key, looks up the
 * address under it and opens the page once the parental gate is passed. Accounts without such a
 * page are turned away before the lookup. LetsPlay asks no gate, as it stays within the game.
 */
#include "Policy.h"

#include "ParentalGate.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

namespace {

// Kept in the order of Acount, because accountName uses the enum value as the index; a new account
// needs the same place in both.
const std::vector<std::string> kAccountNames = {"Arvelle", "Brontis", "Corvane", "Dellmar", "Elvaro", "Fennick",
                                                "Gorsley", "Halvern", "Ilmaro",  "Jestra",  "None"};

// A page leaves the game: a grown-up passes the gate first.
void openSetting(const std::string& key) {
  std::string url = Settings::url(key);
  if (url.empty()) {
    Log::warning("no address is set for " + key);
    return;
  }
  // The address is captured by copy, since the answer may come after this function has returned.
  ParentalGate::ask(key, [url] { Application::openURL(url); });
}

}  // namespace

void Policy::describe(TypeBuilder<Policy>& t) {
  t.enumField("account", &Policy::account, kAccountNames)
      .field("MainMenuSceneNumber", &Policy::MainMenuSceneNumber)
      .field("MainMenuSceneName", &Policy::MainMenuSceneName)
      .field("CallSceneWithName", &Policy::CallSceneWithName)
      .op("PrivacyPolicy", &Policy::PrivacyPolicy)
      .op("TermsAndCondition", &Policy::TermsAndCondition)
      .op("LetsPlay", &Policy::LetsPlay);
}

// The pointer stays good for the run because the list is constant and static.
const char* Policy::accountName(Acount a) { return kAccountNames[static_cast<size_t>(a)].c_str(); }

bool Policy::hasPrivacyPage(Acount a) { return a != Acount::Corvane && a != Acount::None; }

bool Policy::hasTermsPage(Acount a) {
  switch (a) {
    case Acount::Brontis:
    case Acount::Corvane:
    case Acount::Elvaro:
    case Acount::Gorsley:
    case Acount::Halvern: return true;
    default: return false;
  }
}

void Policy::PrivacyPolicy() {
  // An account without a page makes the button do nothing, with no warning.
  if (hasPrivacyPage(account)) openSetting(std::string("privacy.") + accountName(account));
}

void Policy::TermsAndCondition() {
  // None is caught first because it means nobody has chosen yet, which earns a warning; a chosen
  // account without a terms page is passed over quietly.
  if (account == Acount::None) {
    Log::warning("=====Warning=====");
    Log::warning("Please! Select Account");
    return;
  }
  if (hasTermsPage(account)) openSetting(std::string("terms.") + accountName(account));
}

// The flag only picks which of the two build indexes is loaded.
void Policy::LetsPlay() { SceneManager::loadScene(CallSceneWithName ? MainMenuSceneName : MainMenuSceneNumber); }

REGISTER_TYPE(Policy);
