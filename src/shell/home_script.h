#pragma once
// The Home and Back pair placed in activity scenes.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "shell/Session.h"

class home_script : public platform::Behaviour {
 public:
  // 1: the lab hub opens on its second panel; 10: the loading screen opens "Slime making".
  static inline int& activeBtns = Session::current().activeBtns;

  static void describe(platform::TypeBuilder<home_script>& t);
  void Home();
  void back();
  // Back from a lab activity: the selection screen when the play scene came from it, else the lab.
  static void BackFromActivity();
};
