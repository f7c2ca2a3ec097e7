#pragma once
// What every touch input of the slime body shares: the press routine. A ray from the main camera
// through the screen point finds a collider; if its object carries the deformer type this input
// drives, the deformer is pressed at a point just outside the surface (so the vertices nearest
// the finger go in) and the squelch starts. A ray that hits nothing stops the squelch; one that
// hits something without that deformer changes nothing.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "slime_body/MeshDeformerBase.h"

class DeformerInputBase : public platform::Behaviour {
 public:
  float force = 10;
  float forceOffset = 0.1f;  // distance from the hit surface, along its normal, of the press point

  static void describe(platform::TypeBuilder<DeformerInputBase>& t);

  // The press routine at a screen position in pixels (z is ignored).
  void HandleInput(platform::Vec3 screenPosition);

 protected:
  // The deformer of this input's type on an object, or null.
  using DeformerOn = MeshDeformerBase* (*)(platform::GameObject&);
  template <class Deformer>
  static MeshDeformerBase* deformerOfType(platform::GameObject& object) {
    return object.getComponent<Deformer>();
  }

  DeformerInputBase(DeformerOn deformerOn, const char* soundObject)
      : deformerOn_(deformerOn), soundObject_(soundObject) {}
  void stopSound() const;

 private:
  DeformerOn deformerOn_;
  std::string soundObject_;
};
