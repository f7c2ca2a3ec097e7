/*
 * Bursts the ball when a "Player" object hits it. start() gathers the parts, burst() sets off the
 * effects and raises isGoDown, and update() then lowers the blend shape weight frame by frame
 * until it stops the particles and drops the flag.
 */
#include "soap/PlayAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

// Gives nullptr if the child or its component is missing; start() relies on the child order skin,
// fire, smoke.
template <class T>
T* onChild(const Transform& parent, int index) {
  const Transform* child = parent.child(index);
  return child ? child->gameObject().getComponent<T>() : nullptr;
}

}  // namespace

void PlayAnimation::describe(TypeBuilder<PlayAnimation>& t) {
  t.field("value", &PlayAnimation::value).field("isGoDown", &PlayAnimation::isGoDown);
}

void PlayAnimation::start() {
  mySkin = onChild<SkinnedMeshRenderer>(transform(), 0);
  fire = onChild<ParticleSystem>(transform(), 1);
  smoke = onChild<ParticleSystem>(transform(), 2);
  audio = getComponent<AudioSource>();
  if (SkinnedMeshRenderer* skin = mySkin.get()) skin->setBlendShapeWeight(0, value);  // blown up as it was made
}

void PlayAnimation::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject().compareTag("Player")) return;
  burst();
}

void PlayAnimation::burst() {
  if (auto* body = getComponent<Rigidbody>()) body->setUseGravity(false);
  // With the sphere collider off the ball does not burst twice, and without gravity it does not
  // drop.
  if (auto* sphere = getComponent<SphereCollider>()) sphere->setEnabled(false);
  if (SkinnedMeshRenderer* skin = mySkin.get()) {
    Tween::scaleTo(skin->gameObject(), 1.0f, 0.7f);
    // Taken off the ball with its world pose kept, so the skin does not shrink and rise with it.
    skin->transform().setParent(nullptr, true);
  }
  if (ParticleSystem* f = fire.get()) f->Play();
  if (ParticleSystem* s = smoke.get()) s->Play();
  Tween::scaleTo(gameObject(), 0.0f, 2).ease(Ease::Linear).delay(1);
  Tween::moveLocalAxisTo(gameObject(), Axis::Y, 4, 2).ease(Ease::Linear).delay(1);
  isGoDown = true;
  if (AudioSource* a = audio.get()) a->play();
}

void PlayAnimation::update() {
  if (!isGoDown) return;
  // One step per frame: from 100, the hundredth frame reaches 0 and the one after it stops the
  // particles.
  if (value > 0) {
    value -= 1;
    if (SkinnedMeshRenderer* skin = mySkin.get()) skin->setBlendShapeWeight(0, value);
    return;
  }
  isGoDown = false;
  Log::info("I m down");
  if (ParticleSystem* f = fire.get()) f->Stop();
  if (ParticleSystem* s = smoke.get()) s->Stop();
}

void PlayAnimation::dump(nlohmann::json& out) const {
  out["value"] = value;
  out["isGoDown"] = isGoDown;
}

REGISTER_TYPE(PlayAnimation);
