#pragma once
// The multi-touch inputs of the slime body. Every frame, in order:
//   1. the first touch: a moving finger presses at its position, a lifted one stops the squelch
//      (a finger resting still gets nothing here); one of the two inputs leaves this step out
//      while a user-interface element is selected;
//   2. the primary button: held, it presses at the pointer (never gated by the interface), so
//      on a device that reports the first finger as the button too, a moving finger presses twice;
//   3. the frame the primary button is released, the squelch stops.

#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "slime_body/DeformerInputBase.h"

class TouchDeformerInput : public DeformerInputBase {
 public:
  platform::MaterialRef mymat;  // set in the scene; the input does not read it

  static void describe(platform::TypeBuilder<TouchDeformerInput>& t) {
    t.inherit<DeformerInputBase>().field("mymat", &TouchDeformerInput::mymat);
  }
  void update() override;

 protected:
  TouchDeformerInput(DeformerOn deformerOn, const char* soundObject, bool touchWaitsForInterface)
      : DeformerInputBase(deformerOn, soundObject), touchWaitsForInterface_(touchWaitsForInterface) {}

 private:
  void touchStep();
  bool touchWaitsForInterface_;
};
