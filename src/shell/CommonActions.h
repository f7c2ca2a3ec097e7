#pragma once
// The Home, Back, Rate and restart actions that scene controllers share, done one way everywhere.
// A scene load takes effect after the frame, so sounds started after it still start.

namespace CommonActions {

void HomeWithClick();       // "SlimePunch", music "Bg" again, the title screen
void HomeWithoutClick();    // music "Bg" again, the title screen
void HomeSilent();          // the title screen
void BackToMainMenu();      // "SlimePunch", the title screen
void BackToRecipeSelection(bool withClick);
void BackToActivitySelection();  // "SlimePunch", "seletion"
void NextActivity(const char* scene);
// Both Rates first ask the parental gate; passed, they do what they say.
void RateFixedPage();       // "SlimePunch", the store page setting
void RateByIdentifier();    // "SlimePunch", the store-details prefix + the application identifier
void Restart();             // the active scene again, by its build index

}  // namespace CommonActions
