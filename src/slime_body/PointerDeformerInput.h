#pragma once
// The mouse inputs of the slime body (on a phone the first finger is the primary button): the
// press routine runs every frame the primary button is held, at the pointer, and the squelch
// stops in the frame it is released. One of them also presses once more in the frame the
// button goes down.

#include "slime_body/DeformerInputBase.h"

class PointerDeformerInput : public DeformerInputBase {
 public:
  static void describe(platform::TypeBuilder<PointerDeformerInput>& t) { t.inherit<DeformerInputBase>(); }

  using DeformerInputBase::HandleInput;
  // The press routine at the current pointer position.
  void HandleInput();
  void update() override;

 protected:
  PointerDeformerInput(DeformerOn deformerOn, bool pressAlsoOnDown)
      : DeformerInputBase(deformerOn, "Squesh"), pressAlsoOnDown_(pressAlsoOnDown) {}

 private:
  bool pressAlsoOnDown_;
};
