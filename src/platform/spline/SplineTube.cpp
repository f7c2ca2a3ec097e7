/*
 * Samples the Spline on the same object into rings of vertices, joins neighbouring rings with
 * triangles and closes both ends with shrinking rings. Each frame rebuild() reads the spline's
 * lowest changed point, cuts the mesh back to the rings that point can't affect, appends the rest
 * in order and writes the caps last. The order matters: ring r's vertices start at r *
 * vertsPerRing(), and each new ring takes its frame and arc length from the one before. The cached
 * rings_ and the body part of the mesh must therefore stay in step.
 */
#include "platform/spline/SplineTube.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/spline/Spline.h"

namespace platform {

namespace {

constexpr float kTau = 6.2831853f;

Vec3 anyPerpendicular(Vec3 t) {
  // The double cross product leaves the part of the reference axis at right angles to t. The
  // reference switches to right when t is nearly vertical, where up would give a vector close to
  // zero.
  Vec3 n = cross(t, std::fabs(t.y) < 0.9f ? Vec3::up() : Vec3::right());
  return cross(n, t).normalized();
}

}  // namespace

void SplineTube::describe(TypeBuilder<SplineTube>& t) {
  t.field("radius", &SplineTube::radius)
      .field("sides", &SplineTube::sides, [](int v) { return v >= 3 ? "" : "sides must be at least 3"; })
      .field("samplesPerSegment", &SplineTube::samplesPerSegment,
             [](int v) { return v >= 1 ? "" : "samplesPerSegment must be at least 1"; })
      .field("ridges", &SplineTube::ridges)
      .field("ridgeDepth", &SplineTube::ridgeDepth)
      .field("twist", &SplineTube::twist)
      .field("capSteps", &SplineTube::capSteps, [](int v) { return v >= 1 ? "" : "capSteps must be at least 1"; });
}

Spline* SplineTube::spline() const { return getComponent<Spline>(); }

void SplineTube::awake() {
  MeshFilter* filter = getComponent<MeshFilter>();
  if (!filter) filter = gameObject().addComponent<MeshFilter>();
  MeshData empty;
  empty.name = "SplineTube";
  filter->setMesh(std::move(empty));
  // The mesh stays with the filter; this pointer only borrows it for later writes.
  mesh_ = filter->mesh();
  if (!spline()) Log::warning("SplineTube on \"" + gameObject().name() + "\" has no Spline to draw");
  rebuild();
}

void SplineTube::lateUpdate() { rebuild(); }

Vec3 SplineTube::curveAt(const Spline& s, float u) const {
  const int segments = s.segmentCount();
  u = std::clamp(u, 0.0f, static_cast<float>(segments));
  // At the far end u equals the segment count, so the last segment is used with t = 1. With 4
  // segments, u = 4 becomes segment 3, t = 1. There must be at least one segment.
  const int segment = std::min(static_cast<int>(u), segments - 1);
  return s.positionAt(segment, u - static_cast<float>(segment));
}

float SplineTube::sizeAt(const Spline& s, float u) const {
  const int segments = s.segmentCount();
  u = std::clamp(u, 0.0f, static_cast<float>(segments));
  const int segment = std::min(static_cast<int>(u), segments - 1);
  return s.sizeAt(segment, u - static_cast<float>(segment));
}

// Works by plain resizing because body rings come first in the buffers and caps last. With 18
// sides, keeping 24 rings leaves 24 * 19 = 456 vertices and 23 * 18 * 6 = 2484 indices, as n rings
// have n - 1 bands between them.
void SplineTube::truncateTo(int ringsKept) {
  rings_.resize(static_cast<size_t>(ringsKept));
  const size_t verts = static_cast<size_t>(ringsKept) * static_cast<size_t>(vertsPerRing());
  const size_t quads = static_cast<size_t>(std::max(0, ringsKept - 1)) * static_cast<size_t>(sides) * 6;
  mesh_->positions.resize(verts);
  mesh_->normals.resize(verts);
  mesh_->uvs.resize(verts);
  mesh_->colors.resize(verts);
  mesh_->indices.resize(quads);
}

// Writes the vertices of one ring; shrink scales its radius, push moves it along the tangent
// (both for the round ends).
void SplineTube::writeRing(const TubeRing& ring, float shrink, float push) {
  const Vec3 binormal = cross(ring.tangent, ring.normal);
  // A phase of kTau shifts the pattern by one ridge, so at twist 0.35 the grooves move over by one
  // ridge every 1 / 0.35, about 2.86 units of arc.
  const float phase = kTau * twist * ring.arc;
  const Vec3 centre = ring.centre + ring.tangent * push;
  // The last vertex repeats the first one's position so that the texture's u can run from 0 to 1
  // without wrapping back across the final quad.
  for (int j = 0; j <= sides; ++j) {
    const float theta = kTau * static_cast<float>(j) / static_cast<float>(sides);
    const Vec3 dir = ring.normal * std::cos(theta) + binormal * std::sin(theta);
    const Vec3 along = ring.normal * -std::sin(theta) + binormal * std::cos(theta);
    const float ridge = std::cos(static_cast<float>(ridges) * theta + phase);
    const float r = ring.radius * shrink * (1 + ridgeDepth * ridge);
    // This is the derivative of r by theta. The outline's direction is dir * slope + along * r, so
    // dir * r - along * slope is perpendicular to it and lights the grooves correctly around the
    // ring.
    const float slope = -ring.radius * shrink * ridgeDepth * static_cast<float>(ridges) *
                        std::sin(static_cast<float>(ridges) * theta + phase);
    Vec3 normal = r > 1e-6f ? (dir * r - along * slope).normalized() : dir;
    // On a cap the normal swings from sideways to straight out along the tangent as shrink falls
    // from 1 towards 0.
    if (push != 0) normal = (normal * shrink + ring.tangent * (push > 0 ? 1.0f : -1.0f) * (1 - shrink)).normalized();
    mesh_->positions.push_back(centre + dir * r);
    mesh_->normals.push_back(normal);
    mesh_->uvs.push_back({static_cast<float>(j) / static_cast<float>(sides), ring.arc});
    const float shade = 0.9f + 0.1f * ridge;
    mesh_->colors.push_back({shade, shade, shade, 1});
  }
}

void SplineTube::appendRing(const Spline& s, float u) {
  TubeRing ring;
  ring.centre = curveAt(s, u);
  ring.radius = radius * sizeAt(s, u);
  const float step = 0.02f;
  // curveAt clamps u, so at either end of the curve this becomes a one-sided difference.
  Vec3 tangent = (curveAt(s, u + step) - curveAt(s, u - step)).normalized();
  const TubeRing* previous = rings_.empty() ? nullptr : &rings_.back();
  if (tangent.sqrLength() < 0.5f) tangent = previous ? previous->tangent : Vec3::right();  // the nozzle held still
  ring.tangent = tangent;
  // Parallel transport of the previous ring's normal keeps the swirl from twisting at random.
  Vec3 normal = previous ? previous->normal : Vec3::up();
  normal = (normal - tangent * dot(normal, tangent)).normalized();
  // Nothing useful is left of the carried normal when it runs along the tangent, as on a first
  // ring heading straight up, so a fresh one is chosen.
  ring.normal = normal.sqrLength() > 0.5f ? normal : anyPerpendicular(tangent);
  ring.arc = previous ? previous->arc + distance(previous->centre, ring.centre) : 0;
  const int r = static_cast<int>(rings_.size());
  // rings_ may reallocate here, so previous must not be used after this push.
  rings_.push_back(ring);
  writeRing(ring, 1, 0);
  if (r == 0) return;
  const uint32_t v = static_cast<uint32_t>(vertsPerRing());
  const uint32_t a0 = static_cast<uint32_t>(r - 1) * v, b0 = static_cast<uint32_t>(r) * v;
  for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
    mesh_->indices.insert(mesh_->indices.end(), {a0 + j, a0 + j + 1, b0 + j, a0 + j + 1, b0 + j + 1, b0 + j});
  }
}

// Sweeps a quarter turn in capSteps rings, starting from the first or last body ring. With 5
// steps, the first is at 18 degrees: 0.95 of the radius, pushed out by 0.85 * 0.31 = 0.26 of it.
// These rings go into the mesh but not into rings_, so ringCount() leaves them out.
void SplineTube::writeCap(const TubeRing& ring, float direction) {
  const uint32_t v = static_cast<uint32_t>(vertsPerRing());
  uint32_t previous = direction > 0 ? static_cast<uint32_t>(rings_.size() - 1) * v : 0;
  const bool forward = direction > 0;
  for (int k = 1; k <= capSteps; ++k) {
    const float angle = 1.5707963f * static_cast<float>(k) / static_cast<float>(capSteps);
    const uint32_t start = static_cast<uint32_t>(mesh_->positions.size());
    // The 0.02 floor keeps the last ring from collapsing to a point when the cosine reaches zero.
    writeRing(ring, std::max(0.02f, std::cos(angle)), direction * ring.radius * 0.85f * std::sin(angle));
    for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
      const uint32_t a = previous + j, b = start + j;
      // The starting cap grows against the tangent, so its triangles are wound the other way to
      // face outwards like the rest.
      if (forward)
        mesh_->indices.insert(mesh_->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
      else
        mesh_->indices.insert(mesh_->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
    previous = start;
  }
}

void SplineTube::writeCaps() {
  writeCap(rings_.front(), -1);
  writeCap(rings_.back(), 1);
}

void SplineTube::rebuild() {
  Spline* s = spline();
  if (!mesh_ || !s) return;
  const bool shouldShow = s->pointCount() >= 2;
  // Done before the early return below, so the renderer's state is put right even in frames where
  // the curve didn't change.
  if (MeshRenderer* renderer = getComponent<MeshRenderer>(); renderer && renderer->enabled() != shouldShow)
    renderer->setEnabled(shouldShow);
  if (s->lowestChangedPoint() == Spline::kNoChange) return;
  if (!shouldShow) {
    truncateTo(0);
    s->clearChanges();
    mesh_->markChanged();
    return;
  }
  // Segment j is shaped by points j-1 .. j+2, so a change at point i reaches back to segment i-2;
  // the first kept ring also keeps the frame the rebuilt ones are carried on from.
  const int firstSegment = std::max(0, s->lowestChangedPoint() - 2);
  // Appending an 11th point marks index 10, so firstSegment is 8. At 3 samples per segment, 24
  // rings stay and rings 24 to 30 are built, however long the line is.
  const int keep = std::min(static_cast<int>(rings_.size()), firstSegment * samplesPerSegment);
  truncateTo(keep);  // also drops the round ends, written again below
  // The extra ring closes the last segment at t = 1; other segments share their end ring with the
  // next one's start.
  const int total = s->segmentCount() * samplesPerSegment + 1;
  for (int r = keep; r < total; ++r) appendRing(*s, static_cast<float>(r) / static_cast<float>(samplesPerSegment));
  writeCaps();
  s->clearChanges();
  mesh_->markChanged();
}

void SplineTube::dump(nlohmann::json& out) const {
  out["rings"] = ringCount();
  out["triangles"] = mesh_ ? mesh_->triangleCount() : 0;
}

REGISTER_TYPE(SplineTube);

}  // namespace platform
