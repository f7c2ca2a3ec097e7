#pragma once
// The poke activity's controller: colours the slime with the chosen colour when it comes alive,
// switches the camera between its two angles, and recolours the slime from the colour buttons
// (the colour of the button just pressed). The poking itself is a deformer input of the scene.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "shell/ActivityController.h"

class SlimePookingManager : public ActivityController {
 public:
  std::vector<platform::Color> mycolors;  // by scene_1.clrVal, counted from 0

  static void describe(platform::TypeBuilder<SlimePookingManager>& t);
  void onEnable() override;

  void OnClickBtnAngle1();
  void OnClickBtnAngle2();
  void OnClickBtnColor();

 private:
  void colourSlime(platform::Color colour) const;
  static void playCameraState(const std::string& state);
};
