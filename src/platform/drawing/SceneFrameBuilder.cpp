/*
 * Gathers the live scene into a frame's draw lists, resolving sprites, materials and painted
 * surfaces to device textures on the way. build() first empties the previous frame's items and
 * settles the texture caches, then walks the scene once, for the first camera, and copies the
 * resulting items to the others. Interface items, ads and frame figures follow in that order. Bone
 * matrices live in one shared array that the mesh items point into, so the builder must outlive
 * the drawing of its frame and not build again before it.
 */
#include "platform/drawing/SceneFrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/drawing/UiFrameBuilder.h"
#include "platform/effects/BloomEffect.h"
#include "platform/effects/JellyWobble.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/graphics/LiveList.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/paint/PaintableSurface.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

// A skybox gets no treatment of its own: like a solid colour, it clears to the camera's background
// colour.
ClearMode clearModeOf(CameraClear flags) {
  switch (flags) {
    case CameraClear::Skybox:
    case CameraClear::SolidColor: return ClearMode::ColorAndDepth;
    case CameraClear::Depth: return ClearMode::DepthOnly;
    case CameraClear::Nothing: return ClearMode::Nothing;
  }
  return ClearMode::ColorAndDepth;
}

ShadingKind shadingOf(Shading s) {
  switch (s) {
    case Shading::Unlit: return ShadingKind::Unlit;
    case Shading::Lit: return ShadingKind::Lit;
    case Shading::Slime: return ShadingKind::Slime;
  }
  return ShadingKind::Lit;
}

MaskInteraction maskOf(SpriteMaskInteraction m) {
  switch (m) {
    case SpriteMaskInteraction::None: return MaskInteraction::None;
    case SpriteMaskInteraction::VisibleInsideMask: return MaskInteraction::VisibleInsideMask;
    case SpriteMaskInteraction::VisibleOutsideMask: return MaskInteraction::VisibleOutsideMask;
  }
  return MaskInteraction::None;
}

// The renderer's own address, as SkinnedMeshRenderer reports to MeshReleaseQueue when it goes.
uint64_t instanceKeyOf(const SkinnedMeshRenderer& r) { return reinterpret_cast<uintptr_t>(&r); }

// The sprite's world matrix, squashed by a jelly wobble on the same object when one is on.
Mat4 spriteWorld(const SpriteRenderer& s) {
  const Mat4& world = s.transform().localToWorldMatrix();
  const auto* jelly = s.gameObject().getComponent<JellyWobble>();
  if (!jelly || !jelly->isActiveAndEnabled()) return world;
  // The wobble stands on the right, so it deforms the sprite in its own space before the object's
  // position, rotation and scale apply.
  return world * jelly->drawMatrixAt(Time::time());
}

// Screen pixels one of the sprite's own pixels covers where it stands, along its longer axis; 0
// when that cannot be told (behind the camera).
float screenPixelsPerSpritePixel(const Mat4& world, const CameraView& camera, int rows, float pixelsPerUnit) {
  const Vec4 clip = camera.projection * (camera.view * (world * Vec4{0, 0, 0, 1}));
  // At or behind the camera w is near zero or negative, and the division below would give a
  // meaningless size.
  if (clip.w <= 1e-4f || pixelsPerUnit <= 0) return 0;
  // The first and second matrix columns are the sprite's x and y axes in the world; their lengths
  // are its scale, parents included.
  const float axisX = Vec3{world.m[0], world.m[1], world.m[2]}.length();
  const float axisY = Vec3{world.m[4], world.m[5], world.m[6]}.length();
  // Clip space is 2 high, hence the half. With 720 rows, a full-height viewport, a projection
  // entry of 0.2 and w of 1, a world unit covers 72 rows; an unscaled sprite of 100 pixels per
  // unit then gets 0.72.
  const float rowsPerUnit = static_cast<float>(rows) * camera.viewport.height * 0.5f * std::fabs(camera.projection.at(1, 1)) / clip.w;
  return rowsPerUnit * std::max(axisX, axisY) / pixelsPerUnit;
}

}  // namespace

SceneFrameBuilder::SceneFrameBuilder(RenderDevice& device)
    : device_(device), sprites_(device.textures()), paints_(device.textures()) {}

void SceneFrameBuilder::build(FrameDrawList& frame) {
  frame.clearItems();
  // This and releaseGone() may release textures that earlier frames used, so both run after the
  // old items are cleared and before new ones pick up texture ids.
  sprites_.fitScreen(device_.height());
  paints_.releaseGone();
  drawnMeshes_.clear();
  drawnInstances_.clear();
  prepareBoneStorage();
  // Without a live camera no world items are gathered and the drawn lists stay empty, so
  // RenderSystem releases the meshes of the frame before. The interface is still built.
  const auto& cameras = Camera::allCameras();
  frame.cameras.resize(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i) {
    // The view has to be in place before gathering, because gatherSprites() measures sprite sizes
    // with it. Those sizes therefore follow the first camera alone.
    frame.cameras[i].camera = viewOf(*cameras[i]);
    if (i == 0) gatherWorld(frame.cameras[0]);
    else {
      // Every camera sees the whole scene; the first pass's items are copied, not gathered again.
      frame.cameras[i].sprites = frame.cameras[0].sprites;
      frame.cameras[i].meshes = frame.cameras[0].meshes;
      frame.cameras[i].particles = frame.cameras[0].particles;
    }
  }
  ui::UiFrameBuilder::build(frame.ui, sprites_);
  ads_.paint(frame.ui);
  frameStats_.paint(frame.ui);
}

CameraView SceneFrameBuilder::viewOf(const Camera& camera) {
  CameraView v;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.clearColor = camera.backgroundColor();
  v.clear = clearModeOf(camera.clearFlags());
  v.depth = static_cast<int>(camera.depth());
  if (const auto* bloom = camera.gameObject().getComponent<BloomEffect>()) v.bloom = bloom->settings();
  return v;
}

// Masks go first and ask for their textures without a density. A large SVG first met as a mask is
// thus not reduced to its size on screen, even if a sprite shows it too.
void SceneFrameBuilder::gatherWorld(CameraPass& pass) {
  gatherMasks(pass);
  gatherSprites(pass);
  gatherMeshes(pass);
  gatherSkinnedMeshes(pass);
  gatherParticles(pass);
}

void SceneFrameBuilder::gatherSprites(CameraPass& pass) {
  for (const SpriteRenderer* s : LiveList<SpriteRenderer>::all()) {
    const Mat4 world = spriteWorld(*s);
    // A renderer without a sprite still adds an item: of() answers with no texture and a size of
    // one unit.
    const float shown = s->sprite ? screenPixelsPerSpritePixel(world, pass.camera, device_.height(), s->sprite->pixelsPerUnit) : 0;
    const SpriteTexture& t = sprites_.of(s->sprite, shown);
    SpriteItem item;
    item.texture = t.texture;
    item.world = world;
    item.size = t.worldSize;
    item.color = s->color;
    item.flipX = s->flipX;
    item.flipY = s->flipY;
    item.sortingLayer = s->sortingLayer;
    item.order = s->order;
    item.maskInteraction = maskOf(s->maskInteraction);
    pass.sprites.push_back(item);
  }
}

void SceneFrameBuilder::gatherMasks(CameraPass& pass) {
  for (const SpriteMask* m : LiveList<SpriteMask>::all()) {
    const SpriteTexture& t = sprites_.of(m->sprite);
    SpriteItem item;
    item.texture = t.texture;
    item.world = m->transform().localToWorldMatrix();
    item.size = t.worldSize;
    item.isMask = true;
    item.maskAlphaCutoff = m->alphaCutoff;
    // Masks share the sprite list and are told apart by isMask.
    pass.sprites.push_back(item);
  }
}

MeshMaterial SceneFrameBuilder::materialOf(const Renderer& renderer) {
  MeshMaterial out;
  const MaterialRef m = renderer.sharedMaterial();
  if (!m) return out;
  out.color = m->color;
  out.shading = shadingOf(m->shading);
  // A colour with alpha below 1, say 0.5, makes the mesh transparent even when the material does
  // not ask for it.
  out.transparent = m->transparent || m->color.a < 1.0f;
  out.doubleSided = m->doubleSided;
  out.gloss = m->gloss;
  out.translucency = m->translucency;
  out.rim = m->rim;
  // An active paintable surface takes precedence over the material's texture; a disabled one
  // leaves the mesh to that texture.
  if (const auto* paint = renderer.gameObject().getComponent<PaintableSurface>(); paint && paint->isActiveAndEnabled()) {
    // The painted picture holds the surface's colour itself.
    out.color = Color::white().withAlpha(m->color.a);
    // This may upload fresh paint to the device. Since other cameras copy the items, it runs once
    // per renderer in a build, not once per camera.
    out.texture = paints_.of(*paint);
  } else if (!m->texture.empty()) {
    std::string error;
    // A name that finds no sprite leaves the mesh untextured, in the material's colour.
    if (SpriteRef sprite = SpriteLibrary::find(m->texture, error)) out.texture = sprites_.of(sprite).texture;
  }
  return out;
}

void SceneFrameBuilder::gatherMeshes(CameraPass& pass) {
  for (const MeshRenderer* r : LiveList<MeshRenderer>::all()) {
    const auto* filter = r->gameObject().getComponent<MeshFilter>();
    const MeshData* mesh = filter ? filter->drawnMesh() : nullptr;
    if (!mesh || mesh->positions.empty()) continue;
    MeshItem item;
    item.mesh = mesh;
    item.world = r->transform().localToWorldMatrix();
    item.material = materialOf(*r);
    item.sortingLayer = r->sortingLayer;
    item.order = r->order;
    pass.meshes.push_back(item);
    // Renderers sharing a mesh add it repeatedly. RenderSystem's sorted comparison copes with
    // that: a repeated mesh counts as kept while one renderer still draws it.
    drawnMeshes_.push_back(mesh);
  }
}

void SceneFrameBuilder::prepareBoneStorage() {
  // This is an upper bound: it also counts renderers that gathering later skips or draws without
  // bones, so the spans handed out cannot run past the end.
  size_t total = 0;
  for (const SkinnedMeshRenderer* r : LiveList<SkinnedMeshRenderer>::all())
    if (r->mesh.mesh) total += r->mesh.mesh->bindPoses.size();
  // Sized before any span points into it: the spans stay valid until the frame is drawn.
  bones_.resize(total);
}

void SceneFrameBuilder::gatherSkinnedMeshes(CameraPass& pass) {
  // Start of the next free stretch of bones_. Meshes of 20 and 30 bones take 0 to 19 and 20 to 49.
  size_t next = 0;
  for (const SkinnedMeshRenderer* r : LiveList<SkinnedMeshRenderer>::all()) {
    const MeshData* mesh = r->mesh.mesh.get();
    if (!mesh || mesh->positions.empty()) continue;
    MeshItem item;
    item.mesh = mesh;
    item.world = r->transform().localToWorldMatrix();
    item.material = materialOf(*r);
    item.blendWeights = r->blendShapeWeights();
    // Renderers can share one mesh yet pose it differently, so each needs a key of its own beside
    // the mesh pointer.
    item.instanceKey = instanceKeyOf(*r);
    item.sortingLayer = r->sortingLayer;
    item.order = r->order;
    const size_t boneCount = mesh->bindPoses.size();
    // With fewer bones than bind poses the item goes out without bone matrices; surplus bones are
    // ignored.
    if (boneCount > 0 && r->bones.size() >= boneCount) {
      // Bone to mesh space: the mesh's own world matrix is applied by the item's world, and the
      // skinner applies the bind poses.
      const Mat4 worldToMesh = r->transform().worldToLocalMatrix();
      for (size_t b = 0; b < boneCount; ++b) {
        const GameObject* bone = r->bones[b].get();
        // A missing bone counts as standing at the mesh's own origin, which keeps the later bones
        // at their indices.
        bones_[next + b] = bone ? worldToMesh * bone->transform().localToWorldMatrix() : Mat4::identity();
      }
      item.boneMatrices = std::span<const Mat4>(bones_.data() + next, boneCount);
      next += boneCount;
    }
    pass.meshes.push_back(item);
    drawnMeshes_.push_back(mesh);
    drawnInstances_.push_back(item.instanceKey);
  }
}

void SceneFrameBuilder::gatherParticles(CameraPass& pass) {
  for (const ParticleSystem* p : LiveList<ParticleSystem>::all()) {
    if (p->instances().empty()) continue;
    ParticleBatch batch;
    batch.particles = p->instances();
    batch.texture = p->texture ? sprites_.of(p->texture).texture : TextureId{};
    batch.blend = p->blend;
    // The whole batch is sorted by the system's position, not by its single particles.
    batch.sortPosition = p->transform().position();
    batch.sortingLayer = p->sortingLayer;
    batch.order = p->order;
    pass.particles.push_back(batch);
  }
}

}  // namespace platform
