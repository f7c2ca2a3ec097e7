/*
 * Resolves a clip's curves against a root object once, then writes their values at a given time as
 * often as asked. The constructor turns each curve it can resolve into a target holding raw
 * pointers plus a weak reference, and sample() applies the targets whose weak reference is still
 * alive. The targets point into the clip's own curves, so the clip must outlive the binding.
 */
#include "platform/animation/ClipBinding.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
// Stands for "nothing written yet": it matches no real key index, so a step curve's first sample
// is written.
constexpr size_t kNoKey = std::numeric_limits<size_t>::max();
}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, GameObject& root) : clip_(&clip) {
  std::vector<std::string> missing;  // one warning per missing child, however many curves it has
  for (const ClipCurve& c : clip.curves()) {
    GameObject* o = &root;
    // An empty path means the curve animates the root itself.
    if (!c.path.empty()) {
      Transform* t = root.transform().find(c.path);
      if (!t) {
        if (std::find(missing.begin(), missing.end(), c.path) == missing.end())
          Log::warning("Animation \"" + clip.name() + "\": \"" + root.name() + "\" has no child \"" + c.path + "\"");
        missing.push_back(c.path);
        continue;
      }
      o = &t->gameObject();
    }
    BoundProperty bound;
    if (c.property == ClipProperty::Bound) {
      bound = PropertyBindings::find(*o, c.propertyName);
      if (!bound) {
        Log::warning("Animation \"" + clip.name() + "\": \"" + o->name() + "\" has nothing that provides \"" +
                     c.propertyName + "\"");
        continue;
      }
    }
    // A bound property watches its component rather than the object, because the component may be
    // gone while the object lives on. The raw pointers in the target are used only while this has
    // not expired.
    std::weak_ptr<void> alive = bound ? std::weak_ptr<void>(bound.component->sharedSelf())
                                      : std::weak_ptr<void>(o->sharedSelf());
    targets_.push_back({&c, alive, o, bound, kNoKey});
  }
}

void ClipBinding::sample(float t) {
  for (Target& target : targets_)
    if (!target.alive.expired()) apply(target, t);
}

void ClipBinding::apply(Target& target, float t) {
  const ClipCurve& c = *target.curve;
  // Between two keys a step curve writes nothing, so a value set by other code stays until the key
  // changes. Sampling the same key again, even after a restart of the clip, does not write it
  // again.
  if (c.step) {
    size_t key = c.keyAt(t);
    if (key == target.lastKey) return;
    target.lastKey = key;
  }
  Transform& tr = target.object->transform();
  float v[4] = {0, 0, 0, 0};
  if (c.width > 0) c.sample(t, v);
  // A negative axis replaces the whole vector. Otherwise one component changes and the others keep
  // their current values: axis 1 with v[0] = 5 turns (1, 2, 3) into (1, 5, 3).
  auto vec = [&](Vec3 current) {
    if (c.axis < 0) return Vec3{v[0], v[1], v[2]};
    current[c.axis] = v[0];
    return current;
  };
  switch (c.property) {
    case ClipProperty::Position: tr.setLocalPosition(vec(tr.localPosition())); break;
    case ClipProperty::Rotation: tr.setLocalEulerAngles(vec(tr.localEulerAngles())); break;
    case ClipProperty::Scale: tr.setLocalScale(vec(tr.localScale())); break;
    case ClipProperty::Active: target.object->setActive(v[0] != 0); break;
    case ClipProperty::Bound: {
      const PropertyProvider& p = *target.bound.provider;
      Component& comp = *target.bound.component;
      if (c.boundKind == PropertyKind::Float) p.setFloat(comp, v[0]);
      if (c.boundKind == PropertyKind::Color) p.setColor(comp, Color{v[0], v[1], v[2], v[3]});
      // Sprites are names, not numbers, so they are picked by key index instead of coming from the
      // sampled v.
      if (c.boundKind == PropertyKind::Sprite) p.setSprite(comp, c.sprites[c.keyAt(t)]);
      break;
    }
  }
}

}  // namespace platform
