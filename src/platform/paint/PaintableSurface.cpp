/*
 * Holds a square picture that is made on first use, and blends round dabs into it. Stamping and
 * erasing share one dab routine, which clips the brush to the picture, mixes the pixels and
 * records the box it touched. That box grows until the renderer takes it, while the version number
 * rises with each recorded change. Texture v runs upwards and picture rows run downwards, so each
 * lookup flips v.
 */
#include "platform/paint/PaintableSurface.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/graphics/LiveList.h"
#include "platform/graphics/Renderer.h"
#include "platform/mesh/MeshFilter.h"

namespace platform {

namespace {

// Rounds instead of truncating: 200 towards 100 at t = 0.25 gives 175. The result fits a byte as
// long as t stays within 0 to 1.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

Color toColor(Rgba8 p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

}  // namespace

void PaintableSurface::describe(TypeBuilder<PaintableSurface>& t) {
  t.field("resolution", &PaintableSurface::resolution, [](int r) {
    return r >= 8 && r <= 2048 ? std::string() : std::string("resolution must be 8 to 2048");
  });
}

// TexturePainter searches this list, so a disabled surface cannot be hit by its brush.
void PaintableSurface::onEnable() { LiveList<PaintableSurface>::add(this); }
void PaintableSurface::onDisable() { LiveList<PaintableSurface>::remove(this); }

// Const because the getters call it too; the picture and base colour are mutable for that reason.
// The colour comes from the first renderer that has a material, or is white, and later changes to
// the material are not followed.
void PaintableSurface::ensureImage() const {
  if (!image_.empty()) return;
  Color c = Color::white();
  for (const auto& comp : gameObject().components())
    if (auto* r = dynamic_cast<const Renderer*>(comp.get()))
      if (MaterialRef m = r->sharedMaterial()) {
        c = m->color;
        break;
      }
  base_ = toRgba8(c.withAlpha(1));
  image_ = Image(resolution, resolution, base_);
}

const Image& PaintableSurface::image() const {
  ensureImage();
  return image_;
}

Color PaintableSurface::baseColor() const {
  ensureImage();
  return toColor(base_);
}

Color PaintableSurface::colorAt(Vec2 uv) const {
  ensureImage();
  // The clamp takes in the far edge: at resolution 256, u = 1 gives 256 and becomes column 255.
  const int x = std::clamp(static_cast<int>(uv.x * resolution), 0, resolution - 1);
  const int y = std::clamp(static_cast<int>((1 - uv.y) * resolution), 0, resolution - 1);
  return toColor(image_.pixel(x, y));
}

void PaintableSurface::dab(Vec2 uv, float radius, Rgba8 colour) {
  ensureImage();
  const float size = static_cast<float>(resolution);
  // Mesh texture coordinates start at the picture's lower left; the picture's row 0 is its top.
  const float cx = uv.x * size, cy = (1 - uv.y) * size, r = std::max(radius * size, 0.5f);
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - r))), x1 = std::min(resolution - 1, static_cast<int>(std::ceil(cx + r)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - r))), y1 = std::min(resolution - 1, static_cast<int>(std::ceil(cy + r)));
  // A dab wholly outside the picture changes nothing and leaves the version alone.
  if (x0 > x1 || y0 > y1) return;
  const float soft = std::max(1.0f, r * 0.25f);  // a soft rim a quarter of the radius wide
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Full cover up to r - soft, then a linear fall to 0 at r. A radius of 0.04 at 256 pixels
      // gives r = 10.24 and soft = 2.56, so the fade starts 7.68 pixels from the centre.
      const float cover = std::clamp((r - d) / soft, 0.0f, 1.0f);
      if (cover <= 0) continue;
      Rgba8 p = image_.pixel(x, y);
      p = {mix(p.r, colour.r, cover), mix(p.g, colour.g, cover), mix(p.b, colour.b, cover), 255};
      image_.setPixel(x, y, p);
    }
  touched(x0, y0, x1, y1);
  painted_ = true;
}

void PaintableSurface::touched(int x0, int y0, int x1, int y1) {
  // x1 below x0 marks an empty box, which the new one replaces; otherwise the box grows to hold
  // both. Columns 10 to 20 and 30 to 40 become 10 to 40, gap included.
  if (changedX1_ < changedX0_) {
    changedX0_ = x0, changedY0_ = y0, changedX1_ = x1, changedY1_ = y1;
  } else {
    changedX0_ = std::min(changedX0_, x0), changedY0_ = std::min(changedY0_, y0);
    changedX1_ = std::max(changedX1_, x1), changedY1_ = std::max(changedY1_, y1);
  }
  ++version_;
}

PaintableSurface::Region PaintableSurface::takeChangedRegion() {
  Region r;
  if (changedX1_ >= changedX0_) r = {changedX0_, changedY0_, changedX1_ - changedX0_ + 1, changedY1_ - changedY0_ + 1};
  // Only the x range needs to be emptied, since the next change then overwrites all four bounds.
  changedX1_ = changedX0_ - 1;
  return r;
}

void PaintableSurface::stamp(Vec2 uv, float radius, Color color) { dab(uv, radius, toRgba8(color.withAlpha(1))); }

void PaintableSurface::erase(Vec2 uv, float radius) {
  // Needed even though dab does the same: base_ is read for the call before dab runs, and on a
  // fresh surface it would still be the white default.
  ensureImage();
  dab(uv, radius, base_);
}

void PaintableSurface::clear() {
  ensureImage();
  image_ = Image(resolution, resolution, base_);
  // The version moves on here as well, so that the renderer notices the wiped picture.
  touched(0, 0, resolution - 1, resolution - 1);
  painted_ = false;
}

Image PaintableSurface::coveredPicture() const {
  ensureImage();
  Image out(resolution, resolution);
  const auto* filter = gameObject().getComponent<MeshFilter>();
  const MeshData* mesh = filter ? filter->drawnMesh() : nullptr;
  // Without a mesh, or with UVs that do not match its vertices, coverage is unknown and the whole
  // picture is returned.
  if (!mesh || mesh->uvs.size() != mesh->positions.size()) return image_;
  const float size = static_cast<float>(resolution);
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    Vec2 p[3];
    for (int k = 0; k < 3; ++k) {
      const Vec2 uv = mesh->uvs[mesh->indices[i + static_cast<size_t>(k)]];
      p[k] = {uv.x * size, (1 - uv.y) * size};
    }
    // Twice the signed area in pixels. Dividing by it makes the weights positive inside the
    // triangle for either winding, so mirrored UVs work too.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::fabs(area) < 1e-9f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(resolution - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(resolution - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Coverage is decided at the pixel's centre. Pixels on a shared edge may be copied twice,
        // with the same value.
        const float px = x + 0.5f, py = y + 0.5f;
        const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
        const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        out.setPixel(x, y, image_.pixel(x, y));
      }
  }
  return out;
}

void PaintableSurface::dump(nlohmann::json& out) const {
  out["painted"] = painted_;
  out["paintVersion"] = version_;
}

REGISTER_TYPE(PaintableSurface);

}  // namespace platform
