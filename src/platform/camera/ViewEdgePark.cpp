/*
 * Parks an object just outside one side of the main camera's view and corrects its place when the
 * view changes. measure() gathers colliders and sprites into one box in the object's local space,
 * and placeBeyond() turns its corners into the camera's axes and shifts the position until the box
 * clears the edge. placed_ and waitingAt_ carry the state between calls: lateUpdate() acts only
 * while the object stands at placed_. leave() stores its target there before the tween arrives, so
 * corrections pause during the slide.
 */
#include "platform/camera/ViewEdgePark.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/gpu/SvgPictureCache.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

// Positions closer than this count as the same, so rounding in the camera conversions neither ends
// the waiting nor causes a needless move.
constexpr float kParkedSamePlace = 1e-4f;

struct ParkedExtent {
  Vec3 min{}, max{};
  bool any = false;
  void add(Vec3 p) {
    // The first point replaces the zero defaults; merging with them would stretch the box to the
    // origin.
    if (!any) {
      min = max = p;
      any = true;
      return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
};

// Half the picture's size in its object's own units; zero when it cannot be known without drawing.
Vec3 parkedHalfPicture(const SpriteRenderer& renderer) {
  if (!renderer.sprite || !renderer.sprite->isSvg()) return {};
  int w = 0, h = 0;
  if (!SvgPictureCache::intrinsicSize(renderer.sprite->path, w, h)) return {};
  const float ppu = renderer.sprite->pixelsPerUnit > 0 ? renderer.sprite->pixelsPerUnit : 100.0f;
  // A 200 by 100 picture at 50 pixels per unit gives halves of 2 and 1.
  return {w / ppu * 0.5f, h / ppu * 0.5f, 0};
}

// Adds the eight corners of a box on `holder` (centre, half size) to `box`, in the space of `root`.
void addParkedCorners(const Transform& root, const Transform& holder, Vec3 centre, Vec3 half, ParkedExtent& box) {
  // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const Vec3 c{centre.x + (i & 1 ? half.x : -half.x), centre.y + (i & 2 ? half.y : -half.y),
                 centre.z + (i & 4 ? half.z : -half.z)};
    box.add(root.inverseTransformPoint(holder.transformPoint(c)));
  }
}

void addParkedExtentOf(const Transform& root, const Transform& t, ParkedExtent& box) {
  const GameObject& object = t.gameObject();
  if (!object.activeInHierarchy()) return;
  if (const auto* collider = object.getComponent<BoxCollider>())
    addParkedCorners(root, t, collider->center(), collider->size() * 0.5f, box);
  if (const auto* sphere = object.getComponent<SphereCollider>())
    addParkedCorners(root, t, sphere->center(), {sphere->radius(), sphere->radius(), sphere->radius()}, box);
  if (const auto* renderer = object.getComponent<SpriteRenderer>(); renderer && renderer->enabled()) {
    const Vec3 half = parkedHalfPicture(*renderer);
    if (half.x > 0) addParkedCorners(root, t, {}, half, box);
  }
  for (const Transform* child : t.children()) addParkedExtentOf(root, *child, box);
}

// A world point can't be taken back into local space along an axis scaled to nothing. Mirrored
// objects, with negative scale, pass.
bool parkInvertible(Vec3 scale) {
  constexpr float kTiny = 1e-6f;
  return std::fabs(scale.x) > kTiny && std::fabs(scale.y) > kTiny && std::fabs(scale.z) > kTiny;
}

// Only the camera's position and rotation are taken out, so lengths stay in world units and z is
// the distance ahead.
Vec3 intoParkCamera(const Camera& camera, Vec3 world) {
  return camera.transform().rotation().inverse() * (world - camera.transform().position());
}

Vec3 outOfParkCamera(const Camera& camera, Vec3 local) {
  return camera.transform().position() + camera.transform().rotation() * local;
}

}  // namespace

void ViewEdgePark::describe(TypeBuilder<ViewEdgePark>& t) {
  t.enumField("edge", &ViewEdgePark::edge, {"None", "Left", "Right", "Top", "Bottom"})
      .enumField("exitEdge", &ViewEdgePark::exitEdge, {"None", "Left", "Right", "Top", "Bottom"})
      .field("gap", &ViewEdgePark::gap, [](float v) { return std::isfinite(v) && v >= 0 ? "" : "must be 0 or more"; });
}

REGISTER_TYPE(ViewEdgePark);

void ViewEdgePark::start() {
  measure();
  if (edge != ViewEdge::None) placeNow(edge);
}

void ViewEdgePark::lateUpdate() {
  if (waitingAt_ == ViewEdge::None) return;
  if (!measured_) measure();  // it had no size yet (scaled to nothing)
  const Vec3 here = transform().localPosition();
  if ((here - placed_).length() > kParkedSamePlace) return;  // on its way, or moved away by something else
  const Vec3 there = placeBeyond(waitingAt_, here);
  if ((there - here).length() <= kParkedSamePlace) return;
  transform().setLocalPosition(there);
  placed_ = there;
}

void ViewEdgePark::measure() {
  measured_ = false;
  if (!parkInvertible(transform().lossyScale())) return;
  ParkedExtent box;
  addParkedExtentOf(transform(), transform(), box);
  // With nothing to measure, the object counts as a point at its origin.
  if (!box.any) box.add({});
  for (int i = 0; i < 8; ++i)
    corners_[i] = {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
  measured_ = true;
}

Vec3 ViewEdgePark::placeBeyond(ViewEdge side, Vec3 local) const {
  const Camera* camera = Camera::main();
  if (!camera || side == ViewEdge::None) return local;
  const Transform* parent = transform().parent();
  const Vec3 world = parent ? parent->transformPoint(local) : local;
  const Vec3 at = intoParkCamera(*camera, world);
  if (!camera->orthographic() && at.z <= 0) return local;  // behind the camera: no edge to speak of
  Vec3 low, high;
  extentAround(*camera, world, low, high);
  // The viewport's top right corner at the object's depth, seen in camera axes, is half the view's
  // width and height.
  const Vec3 half = intoParkCamera(*camera, camera->viewportToWorldPoint({1, 1, at.z}));
  Vec3 moved = at;
  switch (side) {
    // With half.x 10, gap 0.25 and low.x -1, the origin goes to 11.25 and the object's left side
    // to 10.25.
    case ViewEdge::Right: moved.x = half.x + gap - low.x; break;
    case ViewEdge::Left: moved.x = -half.x - gap - high.x; break;
    case ViewEdge::Top: moved.y = half.y + gap - low.y; break;
    case ViewEdge::Bottom: moved.y = -half.y - gap - high.y; break;
    case ViewEdge::None: break;
  }
  const Vec3 movedWorld = outOfParkCamera(*camera, moved);
  return parent ? parent->inverseTransformPoint(movedWorld) : movedWorld;
}

void ViewEdgePark::extentAround(const Camera& camera, Vec3 world, Vec3& low, Vec3& high) const {
  // Zero extents stand for an unmeasured object, which is then placed by its origin alone.
  low = high = {};
  if (!measured_) return;
  const Vec3 at = intoParkCamera(camera, world);
  const Vec3 origin = transform().position();
  for (int i = 0; i < 8; ++i) {
    // Subtracting the current origin leaves the corner's rotated and scaled offset, so the extent
    // can be found for a place the object isn't at yet.
    const Vec3 c = intoParkCamera(camera, world + (transform().transformPoint(corners_[i]) - origin)) - at;
    low = i == 0 ? c : Vec3{std::min(low.x, c.x), std::min(low.y, c.y), 0};
    high = i == 0 ? c : Vec3{std::max(high.x, c.x), std::max(high.y, c.y), 0};
  }
}

bool ViewEdgePark::outOfView() const {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Vec3 world = transform().position();
  const Vec3 at = intoParkCamera(*camera, world);
  if (!camera->orthographic() && at.z <= 0) return true;
  Vec3 low, high;
  extentAround(*camera, world, low, high);
  const Vec3 half = intoParkCamera(*camera, camera->viewportToWorldPoint({1, 1, at.z}));
  return at.x + low.x >= half.x || at.x + high.x <= -half.x || at.y + low.y >= half.y || at.y + high.y <= -half.y;
}

void ViewEdgePark::dump(nlohmann::json& out) const { out["outOfView"] = outOfView(); }

void ViewEdgePark::placeNow(ViewEdge side) {
  placed_ = placeBeyond(side, transform().localPosition());
  transform().setLocalPosition(placed_);
  waitingAt_ = side;
}

Tween ViewEdgePark::leave(float seconds) {
  const ViewEdge side = exitEdge != ViewEdge::None ? exitEdge : edge;
  // Measured again because children, colliders or pictures may have changed since the last time.
  measure();
  // If the view changes during the tween, this target stays as it is and lateUpdate() corrects the
  // place on arrival. With both edges None it is the current position.
  placed_ = placeBeyond(side, transform().localPosition());
  waitingAt_ = side;
  return Tween::moveLocalTo(gameObject(), placed_, seconds);
}

Tween ViewEdgePark::moveOut(GameObject& object, Vec3 fallback, float seconds) {
  // A disabled ViewEdgePark counts as none, so the object goes to the fallback.
  if (auto* park = object.getComponent<ViewEdgePark>(); park && park->enabled()) return park->leave(seconds);
  return Tween::moveLocalTo(object, fallback, seconds);
}

}  // namespace platform
