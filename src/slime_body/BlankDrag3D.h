#pragma once
// The piece of slime that is pulled in the stretch activity. A grab starts (DownEvent) when the
// press is on this piece; while it lasts the piece follows the finger at its own depth and the
// strand's stretch modifier gets an amount from the direction of the pull, measured from the
// strand's fixed end: 0 straight above it, 2 level with it, 4 straight below. On release the
// piece snaps back to where it rests and the stretch recoils in steps (BackEffect).

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/modifiers/StretchModifier.h"

class BlankDrag3D : public platform::Behaviour {
 public:
  bool isMouseDrag = false;
  platform::Ref<platform::GameObject> target;  // what the last grab attempt hit, or none
  platform::Vec3 screenPosition;
  platform::Vec3 offset;
  platform::Ref<platform::StretchModifier> megaStretch;
  platform::Ref<platform::GameObject> EndPosition;    // the strand's fixed end
  platform::Ref<platform::GameObject> startPosition;  // where the piece rests

  static void describe(platform::TypeBuilder<BlankDrag3D>& t);

  void DownEvent();
  // From the current amount down by 1 every 0.03 s while above -2, ending on the last one set.
  platform::Routine BackEffect();
  // The stretch amount for the piece at this position.
  float stretchAmountAt(platform::Vec3 piecePosition) const;

  void update() override;

 private:
  bool holdsThisPiece() const;
  void release();
  void drag();
};
