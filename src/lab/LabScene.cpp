/*
 * Free functions through which the lab reaches scene objects and the shared effects source. Object
 * calls resolve a reference or name first and do nothing when it, or the component they need, is
 * missing. The sound calls start clips through the sound manager and read its effects source to
 * learn what is playing.
 */
#include "lab/LabScene.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenAnimation.h"

using namespace platform;

namespace lab {

// Null when no world exists, as well as when the name is not found.
GameObject* find(const char* name) { return World::exists() ? World::current().find(name) : nullptr; }

void setWeight(const ObjectRef& object, float weight) {
  GameObject* o = object.get();
  if (!o) return;
  if (auto* skin = o->getComponent<SkinnedMeshRenderer>()) skin->setBlendShapeWeight(0, weight);
}

void setActive(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}

void playTween(const ObjectRef& object, const char* id) {
  if (GameObject* o = object.get()) TweenAnimation::play(*o, id);
}

void playTween(const char* objectName, const char* id) {
  if (GameObject* o = find(objectName)) TweenAnimation::play(*o, id);
}

// An empty material leaves the present one in place.
void setSkinnedMaterial(GameObject* object, const MaterialRef& material) {
  if (!object || !material) return;
  if (auto* skin = object->getComponent<SkinnedMeshRenderer>()) skin->setSharedMaterial(material);
}

void setBoxCollider(const ObjectRef& object, bool enabled) {
  if (GameObject* o = object.get())
    if (auto* box = o->getComponent<BoxCollider>()) box->setEnabled(enabled);
}

namespace {
// Looked up on each call and null while there is no sound manager, which callers must check.
AudioSource* effects() { return SoundManager::soundMan ? SoundManager::soundMan->sfxAudio.get() : nullptr; }
}  // namespace

void playSound(const char* clipName) { SoundManager::PlaySfx(clipName); }

void keepPlaying(const char* clipName) {
  AudioSource* out = effects();
  // Any playing clip holds this one back, not just the same one.
  if (out && !out->isPlaying()) playSound(clipName);
}

void stopSound(const char* clipName) {
  if (soundPlaying(clipName)) SoundManager::StopSfx();
}

bool soundPlaying(const char* clipName) {
  AudioSource* out = effects();
  return out && out->isPlaying() && out->clip && out->clip->name() == clipName;
}

}  // namespace lab
