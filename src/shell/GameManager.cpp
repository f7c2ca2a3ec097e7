#include "GameManager.h"

GameManager& GameManager::Instance() {
  static GameManager* instance = new GameManager();  // lives for the run
  return *instance;
}
