/*
 * Serialises everything a camera drew before its first slime into a byte buffer and compares it
 * with the buffer stored at that camera's last copy. For each camera, describe() must come first,
 * as it selects the slot and fills the buffer that reusable() and copied() work on. When
 * reusable() says no, the caller copies and reports the area through copied(), which stores the
 * description and drops other cameras' overlapping records.
 */
#include "platform/gpu/BackdropReuse.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Shared edges count as inside, so a region equal to the copied one can be reused.
bool rectInside(PixelRect inner, PixelRect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Rectangles that only touch do not overlap: one ending at x = 10 leaves one starting there alone.
bool rectsOverlap(PixelRect a, PixelRect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A squish widens the lab's slime by a few pixels a frame at most; this much more keeps most
// squishes inside the copy for several frames at a small price per copy.
constexpr float kMarginOfTargetHeight = 0.02f;

}  // namespace

void BackdropReuse::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) forgetAll();
}

// Only the flags are cleared; the description buffers stay allocated for later copies.
void BackdropReuse::forgetAll() {
  for (Record& r : records_) r.valid = false;
}

PixelRect BackdropReuse::withMargin(PixelRect region, PixelRect area, int targetHeight) {
  if (region.width <= 0 || region.height <= 0) return region;
  // Rounded down: a target 1080 high gives 21 pixels a side, so a region from x = 100 to 150 grows
  // to 79 to 171 where the area allows.
  const int margin = static_cast<int>(kMarginOfTargetHeight * static_cast<float>(targetHeight));
  const int left = std::max(area.x, region.x - margin), bottom = std::max(area.y, region.y - margin);
  const int right = std::min(area.x + area.width, region.x + region.width + margin);
  const int top = std::min(area.y + area.height, region.y + region.height + margin);
  return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

bool BackdropReuse::reusable(PixelRect region) const {
  // The slot has no record until its first copy.
  if (!enabled_ || !describable_ || slot_ >= records_.size()) return false;
  const Record& r = records_[slot_];
  // Bytes must match exactly, so even 0.0 against -0.0 counts as a change; that costs an extra
  // copy, not a wrong picture.
  return r.valid && rectInside(region, r.region) && r.description == current_;
}

void BackdropReuse::copied(PixelRect region) {
  if (region.width <= 0 || region.height <= 0) return;
  // Done even when this camera cannot be described, because its copy overwrites the shared pixels
  // all the same.
  for (uint32_t slot = 0; slot < records_.size(); ++slot)
    if (slot != slot_ && rectsOverlap(records_[slot].region, region)) records_[slot].valid = false;
  if (!enabled_) return;
  if (records_.size() <= slot_) records_.resize(slot_ + 1);
  Record& r = records_[slot_];
  // Swapping avoids copying the bytes, but leaves the old description in current_. Call describe()
  // again before the next reusable() or copied().
  r.description.swap(current_);
  r.region = region;
  r.valid = describable_;
}

void BackdropReuse::put(const void* bytes, size_t count) {
  const auto* from = static_cast<const uint8_t*>(bytes);
  current_.insert(current_.end(), from, from + count);
}

void BackdropReuse::describe(uint32_t slot, const BackdropInputs& in) {
  slot_ = slot;
  current_.clear();
  // A camera that keeps the colour already there shows earlier cameras' pictures, which this
  // description does not cover.
  describable_ = enabled_ && in.pass.camera.clear == ClearMode::ColorAndDepth;
  if (!describable_) return;
  describeCamera(in.target, in.pass.camera, in.light);
  for (const QueueEntry& e : in.queue.opaque()) describeMesh(in.pass.meshes[e.index], in.textures);
  for (uint32_t index : in.queue.masks()) describeSprite(in.pass.sprites[index], in.textures);
  const std::vector<QueueEntry>& transparent = in.queue.transparent();
  // Items from the slime onwards are left out, as they are not yet in the picture when it is
  // copied. The smaller count keeps the loop within the queue.
  for (size_t i = 0; i < std::min(in.transparentBeforeSlime, transparent.size()); ++i) {
    const QueueEntry& e = transparent[i];
    // This queue mixes three kinds of item, so the kind is stored ahead of each one's bytes.
    putValue(e.kind);
    switch (e.kind) {
      case QueueItemKind::Sprite: describeSprite(in.pass.sprites[e.index], in.textures); break;
      case QueueItemKind::Mesh: describeMesh(in.pass.meshes[e.index], in.textures); break;
      case QueueItemKind::Particles: describeParticles(in.pass.particles[e.index], in.textures); break;
    }
  }
}

// The target's size and framebuffer belong here too: the same scene drawn to another target is a
// different picture.
void BackdropReuse::describeCamera(const RenderTarget& target, const CameraView& camera, const DirectionalLight& light) {
  putValue(target.framebuffer());
  putValue(target.width());
  putValue(target.height());
  putFloats(camera.view);
  putFloats(camera.projection);
  putFloats(camera.clearColor);
  putValue(camera.clear);
  putFloats(camera.viewport);
  putFloats(light.direction);
  putFloats(light.color);
  putValue(light.intensity);
  putFloats(light.ambient);
}

// The id alone could stay the same while the GL name, region or revision behind it changes, so all
// four are compared.
void BackdropReuse::describeTexture(TextureId id, const TextureLibrary& textures) {
  putValue(id.value);
  putValue(textures.glName(id));
  putFloats(textures.region(id));
  putValue(textures.revision(id));
}

// Any new sprite field that affects its pixels or drawing order must be added here, or an outdated
// backdrop could be reused. The same holds for the other describe methods.
void BackdropReuse::describeSprite(const SpriteItem& s, const TextureLibrary& textures) {
  describeTexture(s.texture, textures);
  putFloats(s.world);
  putFloats(s.size);
  putFloats(s.pivot);
  putFloats(s.uv);
  putFloats(s.color);
  putValue(s.flipX);
  putValue(s.flipY);
  putValue(s.sortingLayer);
  putValue(s.order);
  putValue(s.maskInteraction);
  putValue(s.isMask);
  putValue(s.maskAlphaCutoff);
}

void BackdropReuse::describeMesh(const MeshItem& item, const TextureLibrary& textures) {
  putValue(item.mesh);
  // Vertices are not compared, only the mesh's address and version, so an edit in place must
  // change the version to be noticed. A null mesh is written as version 0.
  putValue(item.mesh ? item.mesh->version : 0);
  putFloats(item.world);
  const MeshMaterial& m = item.material;
  putFloats(m.color);
  describeTexture(m.texture, textures);
  putValue(m.shading);
  putValue(m.transparent);
  putValue(m.doubleSided);
  putValue(m.gloss);
  putValue(m.translucency);
  putValue(m.rim);
  putFloats(m.rimColor);
  putFloats(item.blendWeights);
  // Spans are stored with their length first, so weights, bones and the fields after them cannot
  // run together unnoticed.
  putFloats(item.boneMatrices);
  putValue(item.instanceKey);
  putValue(item.sortingLayer);
  putValue(item.order);
}

void BackdropReuse::describeParticles(const ParticleBatch& batch, const TextureLibrary& textures) {
  // Every particle's data goes in, so one moving particle behind the slime forces a new copy.
  putFloats(batch.particles);
  describeTexture(batch.texture, textures);
  putValue(batch.blend);
  putFloats(batch.sortPosition);
  putValue(batch.sortingLayer);
  putValue(batch.order);
}

}  // namespace platform
