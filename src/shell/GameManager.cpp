/*
 * Reads the selections out of the session record, so Session::reset() resets them too.
 */
#include "GameManager.h"

#include "shell/Session.h"

GameManager& GameManager::Instance() { return Session::current().gameManager; }
