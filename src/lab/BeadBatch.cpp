/*
 * Keeps a set of chunk meshes in step with a pile of beads. Each late update compares the pile
 * with the last build and, when it differs, copies the drawable beads' triangles, nearest first,
 * into chunk meshes in this object's space, then turns the beads' own renderers off. Chunks are
 * made on demand and reused by later builds. Disabling turns the beads' renderers on again and
 * forgets the build, so the next late update makes it afresh.
 */
#include "lab/BeadBatch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// The renderer gives bigger meshes coarser detail levels, which would break the beads apart.
constexpr std::size_t kMostTrianglesPerChunk = 2000;

void appendBead(MeshData& batch, const MeshData& mesh, const Mat4& toLocal, Color colour) {
  // Indices count from the start of their own mesh, so they are shifted by the vertices already
  // there: after one bead of 19 vertices, the next bead's index 0 becomes 19.
  const auto first = static_cast<uint32_t>(batch.positions.size());
  for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
    batch.positions.push_back(toLocal.multiplyPoint3x4(mesh.positions[v]));
    const Vec3 normal = v < mesh.normals.size() ? mesh.normals[v] : Vec3{0, 0, -1};
    // The matrix can carry the bead's scale, so the normal is brought back to unit length.
    batch.normals.push_back(toLocal.multiplyVector(normal).normalized());
    batch.colors.push_back(colour);
  }
  for (uint32_t index : mesh.indices) batch.indices.push_back(first + index);
}

void showInChunk(GameObject& chunk, MeshData mesh) {
  auto* filter = chunk.getComponent<MeshFilter>();
  if (MeshData* shown = filter->hasInstance() ? filter->mesh() : nullptr) {
    // The assignment replaces the version too, so the shown mesh's own is put back before it is
    // marked changed; the count then goes on from what the renderer last saw.
    const uint64_t version = shown->version;
    *shown = std::move(mesh);
    shown->version = version;
    shown->markChanged();  // the renderer takes it up again
  } else {
    filter->setMesh(std::move(mesh));
  }
}

}  // namespace

void BeadBatch::describe(TypeBuilder<BeadBatch>& t) {
  t.field("beads", &BeadBatch::beads)
      .field("material", &BeadBatch::material)
      .field("face", &BeadBatch::face)
      .field("order", &BeadBatch::order);
}

void BeadBatch::lateUpdate() {
  GameObject* pile = beads.get();
  if (!pile || (built_ && !beadsChanged(pile->transform()))) return;
  rebuild(pile->transform());
}

void BeadBatch::onDisable() {
  if (GameObject* pile = beads.get()) showBeadsThemselves(pile->transform(), true);
  built_ = false;
}

// A child without a body counts as awake, so one such child has the batch rebuilt every frame.
bool BeadBatch::beadsChanged(const Transform& pile) const {
  if (static_cast<std::size_t>(pile.childCount()) != batched_) return true;
  for (int i = 0; i < pile.childCount(); ++i) {
    auto* body = pile.child(i)->gameObject().getComponent<Rigidbody>();
    if (!body || !body->isSleeping()) return true;
  }
  return false;
}

// Nearest the main camera first: the beads in front then hide most of the pile behind them
// before it is shaded, as the depth test drops what lies behind what is already drawn.
std::vector<GameObject*> BeadBatch::nearestFirst(const Transform& pile) {
  std::vector<std::pair<float, GameObject*>> byDepth;
  const Camera* camera = Camera::main();
  const Vec3 eye = camera ? camera->transform().position() : Vec3{};
  const Vec3 ahead = camera ? camera->transform().forward() : Vec3::forward();
  for (int i = 0; i < pile.childCount(); ++i) {
    GameObject& bead = pile.child(i)->gameObject();
    // Depth is measured along the view direction, not as straight-line distance; equal depths keep
    // their child order.
    byDepth.emplace_back(dot(bead.transform().position() - eye, ahead), &bead);
  }
  std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GameObject*> beads;
  for (const auto& [depth, bead] : byDepth) beads.push_back(bead);
  return beads;
}

void BeadBatch::rebuild(const Transform& pile) {
  const Mat4 toBatch = transform().worldToLocalMatrix();
  // Starting with one empty mesh keeps back() valid, and lets a pile with nothing to draw clear
  // the first chunk.
  std::vector<MeshData> meshes(1);
  for (GameObject* each : nearestFirst(pile)) {
    GameObject& bead = *each;
    auto* renderer = bead.getComponent<MeshRenderer>();
    const MeshData* mesh = shapeOf(bead);
    // Only the renderer's presence is tested, not whether it is on, since earlier builds have
    // turned it off.
    if (!mesh || !renderer) continue;
    // A bead is never split. With 24 triangles each, 83 beads make 1992; the 84th would make 2016
    // and opens a new chunk.
    if (meshes.back().triangleCount() + mesh->triangleCount() > kMostTrianglesPerChunk) meshes.emplace_back();
    const MaterialRef own = renderer->sharedMaterial();
    appendBead(meshes.back(), *mesh, placement(bead.transform(), toBatch), own ? own->color : Color::white());
  }
  for (std::size_t k = 0; k < meshes.size(); ++k) showInChunk(chunk(k), std::move(meshes[k]));
  // Chunks left over from a larger build are emptied, not destroyed, or they would go on showing
  // old beads.
  for (std::size_t k = meshes.size(); k < chunks_.size(); ++k)
    if (GameObject* unused = chunks_[k].get()) showInChunk(*unused, MeshData{});
  showBeadsThemselves(pile, false);
  // Counts all children, drawable or not, to match the comparison in beadsChanged.
  batched_ = static_cast<std::size_t>(pile.childCount());
  built_ = true;
}

const MeshData* BeadBatch::shapeOf(const GameObject& bead) const {
  auto* filter = bead.getComponent<MeshFilter>();
  if (!filter || !filter->drawnMesh()) return nullptr;  // not a bead that draws
  return face.mesh ? face.mesh.get() : filter->drawnMesh();
}

// With a face, the bead's position and scale are kept but its rotation gives way to the camera's,
// which turns the face's -z side back to the viewer.
Mat4 BeadBatch::placement(const Transform& bead, const Mat4& toBatch) const {
  if (!face.mesh) return toBatch * bead.localToWorldMatrix();
  const Camera* camera = Camera::main();
  const Quat towardsEye = camera ? camera->transform().rotation() : Quat{};
  return toBatch * Mat4::trs(bead.position(), towardsEye, bead.lossyScale());
}

GameObject& BeadBatch::chunk(std::size_t index) {
  while (chunks_.size() <= index) {
    GameObject& made = gameObject().world().createObject(gameObject().name() + " " + std::to_string(chunks_.size()));
    made.transform().setParent(&transform(), false);
    made.addComponent<MeshFilter>();
    auto* renderer = made.addComponent<MeshRenderer>();
    // Material and order are given only when a chunk is made; later builds change just its mesh.
    renderer->setSharedMaterial(material);
    renderer->order = order;
    chunks_.emplace_back(&made);
  }
  return *chunks_[index].get();
}

void BeadBatch::showBeadsThemselves(const Transform& pile, bool show) {
  for (int i = 0; i < pile.childCount(); ++i)
    if (auto* renderer = pile.child(i)->gameObject().getComponent<MeshRenderer>()) renderer->setEnabled(show);
}

REGISTER_TYPE(BeadBatch);
