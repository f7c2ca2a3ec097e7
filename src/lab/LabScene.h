#pragma once
// What the lab's behaviours do to the objects of the scene, each step skipped quietly when its
// object is missing: blend-shape weights, showing and hiding, tweens by id, the lab's clips on the
// game's sound manager, and the bags' box colliders.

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

// The lab's clips, by their names in the sound manager's effects list.
namespace clip {
constexpr const char* kClick = "ButtonClick";
constexpr const char* kPour = "Water";
constexpr const char* kPaste = "PasteSqueeze";
constexpr const char* kFoam = "FoamSpray";
constexpr const char* kBeads = "Beads";
constexpr const char* kSnip = "Scissors";
}  // namespace clip

// Effects share the sound manager's one source: a new clip replaces the one playing.
void playSound(const char* clipName);
// Starts the clip when the effects source is idle, so a held pour or spray goes on without
// restarting and without cutting a click or a snip short.
void keepPlaying(const char* clipName);
// Stops the effects source only while it plays this clip.
void stopSound(const char* clipName);
bool soundPlaying(const char* clipName);

platform::GameObject* find(const char* name);

}  // namespace lab
