/*
 * Turns a held pointer into brush strokes. Each frame casts a ray from the camera, picks the
 * nearest enabled surface it hits and dabs there, filling the gap from the previous dab when both
 * belong to one stroke. The last surface, the last texture coordinate and the stroking flag carry
 * the stroke from one frame to the next.
 */
#include "platform/paint/TexturePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/LiveList.h"
#include "platform/input/Input.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/paint/MeshRayHit.h"
#include "platform/paint/PaintableSurface.h"
#include "platform/ui/EventSystem.h"

namespace platform {

namespace {
// Strokes jump rather than join across a seam or a far move: a gap this wide in texture units.
constexpr float kLongestJoin = 0.5f;
}  // namespace

void TexturePainter::describe(TypeBuilder<TexturePainter>& t) {
  t.field("brushColor", &TexturePainter::brushColor)
      .field("brushSize", &TexturePainter::brushSize, [](float s) { return s > 0 ? std::string() : std::string("brushSize must be positive"); })
      .field("erasing", &TexturePainter::erasing);
}

Camera* TexturePainter::camera() const {
  if (auto* own = getComponent<Camera>()) return own;
  return Camera::main();
}

// Without this, painting after being enabled again could join up with the old stroke.
void TexturePainter::onDisable() { stroking_ = false; }

void TexturePainter::update() {
  // A press that lands on the interface (a colour button) is the interface's, for as long as it is held.
  if (Input::getMouseButtonDown(0)) pressOnInterface_ = ui::EventSystem::isPointerOverGameObject();
  if (!Input::getMouseButton(0) || pressOnInterface_) {
    stroking_ = false;
    return;
  }
  const Vec3 p = Input::mousePosition();
  // Sliding off every surface ends the stroke, so coming back starts with a single dab.
  if (!paintAt({p.x, p.y})) stroking_ = false;
}

bool TexturePainter::paintAt(Vec2 screenPoint) {
  Camera* cam = camera();
  if (!cam) return false;
  const Ray ray = cam->screenPointToRay(screenPoint);
  PaintableSurface* nearest = nullptr;
  MeshHit best;
  best.distance = INFINITY;
  for (PaintableSurface* s : LiveList<PaintableSurface>::all()) {
    const auto* filter = s->gameObject().getComponent<MeshFilter>();
    const MeshData* mesh = filter ? filter->drawnMesh() : nullptr;
    MeshHit hit;
    // Distances are in world units, so objects of different scale compare fairly.
    if (mesh && rayHitsMesh(ray, *mesh, s->transform().localToWorldMatrix(), hit) && hit.distance < best.distance) {
      best = hit;
      nearest = s;
    }
  }
  if (!nearest) return false;
  dabOn(*nearest, best.uv);
  return true;
}

void TexturePainter::dabOn(PaintableSurface& surface, Vec2 uv) {
  auto one = [&](Vec2 at) {
    if (erasing) surface.erase(at, brushSize);
    else surface.stamp(at, brushSize, brushColor);
  };
  const Vec2 gap = uv - lastUv_;
  const float length = std::sqrt(gap.x * gap.x + gap.y * gap.y);
  // The pointer to the last surface is only compared, never followed.
  if (stroking_ && lastSurface_ == &surface && length < kLongestJoin) {
    const float spacing = std::max(brushSize * 0.35f, 1e-3f);
    // A brush of 0.04 gives a spacing of 0.014, so a gap of 0.1 takes 8 steps. Counting starts at
    // 1 because the previous dab already covers the start; a pointer at rest still dabs once.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int i = 1; i <= steps; ++i) one(lastUv_ + gap * (static_cast<float>(i) / static_cast<float>(steps)));
  } else {
    one(uv);
  }
  lastSurface_ = &surface;
  lastUv_ = uv;
  stroking_ = true;
}

REGISTER_TYPE(TexturePainter);

}  // namespace platform
