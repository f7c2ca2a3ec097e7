#include "shell/Session.h"

Session& Session::current() {
  static Session* session = new Session();  // lives for the run; the static references point into it
  return *session;
}

void Session::reset() { current() = Session(); }
