#pragma once
// What the lab's behaviours do to the objects of the scene, each step skipped quietly when its
// object is missing: blend-shape weights, showing and hiding, tweens by id, the sound objects
// found by name, and the bags' box colliders.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"

namespace lab {

using ObjectRef = platform::Ref<platform::GameObject>;

// Blend shape 0 of the object's skinned mesh.
void setWeight(const ObjectRef& object, float weight);
void setActive(const ObjectRef& object, bool active);
void playTween(const ObjectRef& object, const char* id);
void playTween(const char* objectName, const char* id);
void setSkinnedMaterial(platform::GameObject* object, const platform::MaterialRef& material);
void setBoxCollider(const ObjectRef& object, bool enabled);

// The audio source of the scene object with this name.
void playSound(const char* objectName);
void stopSound(const char* objectName);
bool soundPlaying(const char* objectName);

platform::GameObject* find(const char* name);

}  // namespace lab
