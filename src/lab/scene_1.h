#pragma once
// The lab hub's state shared with other scenes: the chosen colour and the magnetic-palette name.
// (The hub's own behaviour joins this class when the lab is built.)

#include <string>

class scene_1 {
 public:
  static inline std::string nameColor;  // "Magnatic" selects the magnetic palette
  static inline int clrVal = 0;         // the chosen slime colour
};
