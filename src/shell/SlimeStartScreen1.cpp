/*
 * Plays the jingle and the menu music, asks for an interstitial, then waits for input: escape
 * quits, and LoadScene starts a routine that opens the activity selection after a tenth of a
 * second.
 */
#include "SlimeStartScreen1.h"
#include "SceneNames.h"

#include "ads/AdsHandler.h"
#include "audio/SoundManager.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

void SlimeStartScreen1::describe(TypeBuilder<SlimeStartScreen1>& t) {
  t.op("LoadScene", &SlimeStartScreen1::LoadScene).routine("OpenSelection", &SlimeStartScreen1::OpenSelection);
}

void SlimeStartScreen1::start() {
  // The jingle is optional: without the object or its AudioSource the music still starts.
  if (GameObject* jingle = World::current().find("Smoodle"))
    if (auto* source = jingle->getComponent<AudioSource>()) source->play();
  SoundManager::PlayMusic("Bg");
  AdsHandler::Instance().ShowChartboost();
}

void SlimeStartScreen1::update() {
  if (Input::getKey("escape")) Application::quit();
}

// Started by the name registered in describe(), so the two strings have to agree.
void SlimeStartScreen1::LoadScene() { startRoutine("OpenSelection"); }

Routine SlimeStartScreen1::OpenSelection() {
  co_await seconds(0.1f);
  SceneManager::loadScene(SceneNames::kActivitySelection);
}

REGISTER_TYPE(SlimeStartScreen1);
