#pragma once
// The stretch activity ("slime stretch"): colours the slime's three parts with the chosen colour,
// and on every press marks the press with `stretchObject` (mirrored in x) and lets the piece
// start a grab. Home and Back lead out of the activity.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "shell/ActivityController.h"
#include "slime_body/BlankDrag3D.h"

class StretchController : public ActivityController {
 public:
  platform::Ref<BlankDrag3D> blankDrag3D;  // found when the scene starts
  platform::Ref<platform::GameObject> base1, obj1, obj2;
  std::vector<platform::MaterialRef> slimeMat;  // by colour number - 1
  platform::Ref<platform::GameObject> stretchObject;

  static void describe(platform::TypeBuilder<StretchController>& t);
  void start() override;
  void update() override;

  // Home to the selection screen, Back to the lab on its second panel, the banner shown again.
  void Home() override;
  void Back() override;
};
