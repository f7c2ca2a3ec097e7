#pragma once
// The lab hub's state shared with other scenes: the chosen colour and the magnetic-palette name,
// kept in the session record (shell/Session.h).
// (The hub's own behaviour joins this class when the lab is built.)

#include <string>

#include "shell/Session.h"

class scene_1 {
 public:
  static inline std::string& nameColor = Session::current().nameColor;  // "Magnatic" selects the magnetic palette
  static inline int& clrVal = Session::current().clrVal;  // the chosen slime colour: from 1 from the lab, from 0 from the soap scene
};
