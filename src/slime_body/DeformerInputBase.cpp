/*
 * Carries a screen point through a ray to a press on the deformer it finds, using the lookup
 * function that the derived input handed to the constructor.
 */
#include "slime_body/DeformerInputBase.h"

#include "platform/log/Log.h"
#include "slime_body/SceneSound.h"
#include "slime_body/ScreenRay.h"

void DeformerInputBase::describe(platform::TypeBuilder<DeformerInputBase>& t) {
  t.field("force", &DeformerInputBase::force).field("forceOffset", &DeformerInputBase::forceOffset);
}

void DeformerInputBase::stopSound() const { SceneSound::stop(soundObject_); }

void DeformerInputBase::HandleInput(platform::Vec3 screenPosition) {
  platform::RaycastHit hit;
  if (!ScreenRay::cast(screenPosition.xy(), hit)) {
    static const std::string kMissed = "Oh i m from main else ";
    platform::Log::info(kMissed);
    stopSound();
    return;
  }
  MeshDeformerBase* deformer = deformerOn_(*hit.gameObject());
  if (!deformer) return;
  // With a floor hit at height 2 and an offset of 0.1 the press comes from 2.1, so the vertices
  // below it are pushed down.
  deformer->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
  SceneSound::keepPlaying(soundObject_);
}
