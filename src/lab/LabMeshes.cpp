// The lab's bendable shapes: flat meshes in the x-y plane (seen from the front) with one blend
// shape each, driven by the lab's pour progress. Filling colours come from their materials;
// textured ones take their sprite over the whole grid.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/Icosphere.h"
#include "platform/mesh/MeshLibrary.h"

using namespace platform;

namespace {

constexpr float kPi = 3.14159265f;

float smooth(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// A grid of (cols + 1) x (rows + 1) vertices; place(u, v) gives each vertex's position.
MeshData grid(const char* name, int cols, int rows, const std::function<Vec3(float, float)>& place) {
  MeshData m;
  m.name = name;
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cols), v = static_cast<float>(j) / static_cast<float>(rows);
      m.positions.push_back(place(u, v));
      m.normals.push_back({0, 0, -1});
      m.uvs.push_back({u, v});
    }
  const auto at = [cols](int i, int j) { return static_cast<uint32_t>(j * (cols + 1) + i); };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) m.indices.insert(m.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
  return m;
}

// Adds a shape whose full weight puts each vertex at target(u, v).
void shapeTo(MeshData& m, const char* shape, const std::function<Vec3(float, float)>& target) {
  addBlendShape(m, shape, [&](Vec3 p, Vec3, Vec2 uv) { return target(uv.x, uv.y) - p; });
}

// The filling of a piping bag, tip at the bottom; emptied, it shrinks into the nozzle.
Vec3 bagAt(float u, float v, float fill) {
  const float width = 0.12f + 0.88f * std::pow(v, 0.6f);
  const float top = -0.5f + fill;
  const float y = -0.5f + v * (top + 0.5f);
  return {(u - 0.5f) * width * (0.35f + 0.65f * fill), y, 0};
}
MeshData bag() {
  MeshData m = grid("LabBag", 10, 16, [](float u, float v) { return bagAt(u, v, 1); });
  shapeTo(m, "empty", [](float u, float v) { return bagAt(u, v, 0.12f); });
  return m;
}

// A falling stream from y = 0 down to y = -1: a thread at rest, a full wavy pour at weight 100.
MeshData stream() {
  auto at = [](float u, float v, float width) {
    const float wobble = 1 + 0.18f * std::sin(v * 11);
    return Vec3{(u - 0.5f) * width * wobble, -v, 0};
  };
  MeshData m = grid("LabStream", 2, 16, [&](float u, float v) { return at(u, v, 0.015f); });
  shapeTo(m, "full", [&](float u, float v) { return at(u, v, 0.3f); });
  return m;
}

// A layer in a round-bottomed bowl of half-width 1 and depth 0.6 (the rim at y = 0).
Vec3 layerAt(float u, float v, float level) {
  constexpr float depth = 0.6f;
  const float y = -depth + v * (level + depth);
  const float half = std::sqrt(std::max(0.0f, 1 - (y / depth) * (y / depth))) * 0.96f;
  return {(u * 2 - 1) * half, y, 0};
}
MeshData layer() {
  MeshData m = grid("LabLayer", 16, 6, [](float u, float v) { return layerAt(u, v, -0.585f); });
  shapeTo(m, "rise", [](float u, float v) { return layerAt(u, v, -0.12f); });
  return m;
}

// A round sheet (balloon, bead bag): shrivelled at rest, round and full at weight 100.
Vec3 roundAt(float u, float v, float radius) {
  const float a = u * 2 * kPi, r = v * radius;
  return {std::cos(a) * r, std::sin(a) * r * 1.12f, 0};
}
MeshData flatBalloon() {
  MeshData m = grid("LabBalloon", 24, 6, [](float u, float v) { return roundAt(u, v, 0.3f); });
  for (size_t i = 0; i < m.uvs.size(); ++i) m.uvs[i] = {m.positions[i].x / 0.6f + 0.5f, m.positions[i].y / 0.672f + 0.5f};
  addBlendShape(m, "inflate", [](Vec3 p, Vec3, Vec2) { return Vec3{p.x * 2.3f, p.y * 2.3f, 0}; });
  return m;
}

// A textured sheet (tube, glove) that a squeeze pinches in its upper part.
Vec3 sheetAt(float u, float v, float squeeze) {
  const float pinch = 1 - squeeze * 0.5f * smooth(0.25f, 0.9f, v);
  return {(u - 0.5f) * pinch, (v - 0.5f) * (1 - squeeze * 0.18f), 0};
}
MeshData squeezed() {
  MeshData m = grid("LabSqueeze", 8, 12, [](float u, float v) { return sheetAt(u, v, 0); });
  shapeTo(m, "squeeze", [](float u, float v) { return sheetAt(u, v, 1); });
  return m;
}
// The same sheet the other way round: pinched at rest, full at weight 100 (it empties as the
// weight falls with the pour's remaining share).
MeshData full() {
  MeshData m = grid("LabFull", 8, 12, [](float u, float v) { return sheetAt(u, v, 1); });
  shapeTo(m, "full", [](float u, float v) { return sheetAt(u, v, 0); });
  return m;
}

// A mound resting on y = -0.5 (foam, paste on the slime): full at rest, a dab at weight 100.
Vec3 moundAt(float u, float v, float size) {
  const float half = std::sin(v * kPi * 0.5f + kPi * 0.5f);  // 1 at the base, 0 at the top
  return {(u - 0.5f) * (0.35f + 0.65f * half) * size, -0.5f + v * size, 0};
}
MeshData mound() {
  MeshData m = grid("LabMound", 10, 10, [](float u, float v) { return moundAt(u, v, 1); });
  shapeTo(m, "small", [](float u, float v) { return moundAt(u, v, 0.08f); });
  return m;
}

// The table seen from the front, one unit wide and from y = 0 down: its edge (an outlined band
// with a shine) along the top, then the plain top. Flat bands of vertex colour rather than a
// picture: a software rasteriser fills them far faster than it samples and blends a texture.
constexpr Color rgb(uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f};
}
MeshData tableFront() {
  struct Band {
    float height;
    Color color;
  };
  const Color outline = rgb(0xd9844d), edge = rgb(0xffb27f);
  const Band bands[] = {{0.05f, outline}, {0.035f, edge}, {0.08f, rgb(0xffcdac)}, {0.195f, edge}, {0.05f, outline},
                        {4.3f, rgb(0xffc9a3)}};
  MeshData m;
  m.name = "LabTable";
  float top = 0;
  for (const Band& band : bands) {
    const float bottom = top - band.height;
    const auto first = static_cast<uint32_t>(m.positions.size());
    for (const Vec3& p : {Vec3{-0.5f, top, 0}, Vec3{0.5f, top, 0}, Vec3{-0.5f, bottom, 0}, Vec3{0.5f, bottom, 0}}) {
      m.positions.push_back(p);
      m.normals.push_back({0, 0, -1});
      m.uvs.push_back({p.x + 0.5f, 0.5f});
      m.colors.push_back(band.color);
    }
    m.indices.insert(m.indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
    top = bottom;
  }
  return m;
}

// The half of a bead of diameter 1 that faces a viewer looking along +z: a centre, a ring halfway
// down and the outline, with the sphere's own normals. A bead in the bowl is under 20 pixels
// across, where this reads as round as a whole sphere at under a third of its triangles, and none
// of them face away to be culled.
MeshData beadFace() {
  constexpr int kInner = 6, kOutline = 12;
  MeshData m;
  m.name = "LabBeadFace";
  auto ringPoint = [&m](float fromAxis, float around) {
    const Vec3 n{std::sin(fromAxis) * std::cos(around), std::sin(fromAxis) * std::sin(around), -std::cos(fromAxis)};
    m.positions.push_back(n * 0.5f);
    m.normals.push_back(n);
    m.uvs.push_back({n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f});
  };
  ringPoint(0, 0);
  for (int i = 0; i < kInner; ++i) ringPoint(kPi / 4, 2 * kPi * static_cast<float>(i) / kInner);
  for (int i = 0; i < kOutline; ++i) ringPoint(kPi / 2, 2 * kPi * static_cast<float>(i) / kOutline);
  const auto inner = [](int i) { return static_cast<uint32_t>(1 + i % kInner); };
  const auto outline = [](int i) { return static_cast<uint32_t>(1 + kInner + i % kOutline); };
  // Wound as the sphere's are: cross(b - a, c - a) points out of the bead, towards the viewer.
  for (int i = 0; i < kInner; ++i) {
    m.indices.insert(m.indices.end(), {0, inner(i + 1), inner(i)});
    m.indices.insert(m.indices.end(), {inner(i), outline(2 * i + 1), outline(2 * i)});
    m.indices.insert(m.indices.end(), {inner(i), inner(i + 1), outline(2 * i + 1)});
    m.indices.insert(m.indices.end(), {inner(i + 1), outline(2 * i + 2), outline(2 * i + 1)});
  }
  return m;
}

// The parts of a picture that its shapes reach, as quads over it, so the transparent rest of its
// canvas is never blended. A shape is an outline of quadratic curves (start, control, end) in the
// picture's own pixels (y down), as the art script draws it, with the width of its stroke, and
// filled or not; the picture is drawn at 100 of its pixels to the unit, as a sprite is, and each
// quad samples the picture where it lies.
struct Curve {
  Vec2 from, control, to;
};
struct Shape {
  std::vector<Curve> outline;
  float strokeWidth;
  bool filled;
  bool opaque = false;  // filled and stroked without a see-through pixel
};

Shape stroke(Vec2 from, Vec2 control, Vec2 to, float width) { return {{{from, control, to}}, width, false}; }

// An ellipse as short straight pieces (each a curve whose control is its middle).
Shape ellipse(Vec2 centre, Vec2 radii, float strokeWidth) {
  constexpr int kPieces = 48;
  Shape e{{}, strokeWidth, true};
  auto at = [&](int i) {
    const float a = 2 * kPi * static_cast<float>(i) / kPieces;
    return Vec2{centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)};
  };
  for (int i = 0; i < kPieces; ++i) e.outline.push_back({at(i), (at(i) + at(i + 1)) * 0.5f, at(i + 1)});
  return e;
}

// A rounded rectangle (x, y, width, height, corner radius), as an SVG rect draws it.
Shape roundedRect(float x, float y, float w, float h, float r, float strokeWidth, bool opaque) {
  constexpr int kPiecesPerCorner = 8;
  Shape rect{{}, strokeWidth, true, opaque};
  auto side = [&rect](Vec2 a, Vec2 b) { rect.outline.push_back({a, (a + b) * 0.5f, b}); };
  auto corner = [&](Vec2 centre, float fromAngle) {
    for (int i = 0; i < kPiecesPerCorner; ++i) {
      const float a0 = fromAngle + kPi * 0.5f * static_cast<float>(i) / kPiecesPerCorner;
      const float a1 = fromAngle + kPi * 0.5f * static_cast<float>(i + 1) / kPiecesPerCorner;
      side(centre + Vec2{std::cos(a0), std::sin(a0)} * r, centre + Vec2{std::cos(a1), std::sin(a1)} * r);
    }
  };
  side({x + r, y}, {x + w - r, y});
  corner({x + w - r, y + r}, -kPi * 0.5f);
  side({x + w, y + r}, {x + w, y + h - r});
  corner({x + w - r, y + h - r}, 0);
  side({x + w - r, y + h}, {x + r, y + h});
  corner({x + r, y + h - r}, kPi * 0.5f);
  side({x, y + h - r}, {x, y + r});
  corner({x + r, y + r}, kPi);
  return rect;
}

// Each curve as short straight pieces, under half a pixel from it at these sizes.
std::vector<Vec2> polyline(const std::vector<Curve>& outline) {
  constexpr int kPieces = 32;
  std::vector<Vec2> points;
  for (const Curve& c : outline)
    for (int i = points.empty() ? 0 : 1; i <= kPieces; ++i) {
      const float t = static_cast<float>(i) / kPieces;
      points.push_back(c.from * ((1 - t) * (1 - t)) + c.control * (2 * (1 - t) * t) + c.to * (t * t));
    }
  return points;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / std::max(1e-6f, ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  const Vec2 off = ap - ab * t;
  return std::sqrt(off.x * off.x + off.y * off.y);
}

// For one shape, per cell of a cover: how far the cell's centre is from the shape's outline,
// where that is at most `reach` (farther ones hold +inf), and whether the centre is inside it
// (a closed outline only). Worked out segment by segment over the few cells near each, and row
// by row for the inside, rather than every segment for every cell: an outline is thousands of
// short segments, and the lab's covers are made as its scene first loads.
struct ShapeCells {
  std::vector<float> distance;
  std::vector<uint8_t> inside;
};

ShapeCells cellsOf(const std::vector<Vec2>& line, bool closed, int cols, int rows, float cell, float reach) {
  const size_t count = static_cast<size_t>(cols) * static_cast<size_t>(rows);
  ShapeCells c{std::vector<float>(count, std::numeric_limits<float>::infinity()), std::vector<uint8_t>(count, 0)};
  const size_t segments = line.empty() ? 0 : (closed ? line.size() : line.size() - 1);
  auto centre = [cell](int i) { return (static_cast<float>(i) + 0.5f) * cell; };
  // The cells whose centres lie within `reach` of [lo, hi], and one more each side for rounding.
  auto cellsNear = [&](float lo, float hi, int last) {
    const int from = static_cast<int>(std::floor((lo - reach) / cell - 0.5f)) - 1;
    const int to = static_cast<int>(std::ceil((hi + reach) / cell - 0.5f)) + 1;
    return std::pair{std::max(from, 0), std::min(to, last)};
  };
  for (size_t i = 0; i < segments; ++i) {
    const Vec2 a = line[i], b = line[(i + 1) % line.size()];
    const auto [col0, col1] = cellsNear(std::min(a.x, b.x), std::max(a.x, b.x), cols - 1);
    const auto [row0, row1] = cellsNear(std::min(a.y, b.y), std::max(a.y, b.y), rows - 1);
    for (int row = row0; row <= row1; ++row)
      for (int col = col0; col <= col1; ++col) {
        float& d = c.distance[static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col)];
        d = std::min(d, distanceToSegment({centre(col), centre(row)}, a, b));
      }
  }
  if (!closed) return c;
  std::vector<float> crossings;
  for (int row = 0; row < rows; ++row) {
    const float y = centre(row);
    crossings.clear();
    for (size_t i = 0; i < segments; ++i) {
      const Vec2 a = line[i], b = line[(i + 1) % line.size()];
      if ((a.y > y) != (b.y > y)) crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    for (int col = 0; col < cols; ++col) {
      const float x = centre(col);
      const auto right = std::count_if(crossings.begin(), crossings.end(), [x](float at) { return x < at; });
      c.inside[static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col)] = right % 2 == 1;
    }
  }
  return c;
}

// Which cells of the cover a mesh takes: all, only those the picture paints without a see-through
// pixel (drawn without blending), or the rest.
enum class CoverPart { Whole, Opaque, Edge };

MeshData pictureCover(const char* name, int width, int height, const std::vector<Shape>& shapes,
                      CoverPart part = CoverPart::Whole) {
  constexpr int kCell = 4;
  // Past a stroke's edge: its smoothed rim, the filtering's one texel and half a cell's diagonal.
  constexpr float kReach = 2 + 1 + kCell * 0.7072f;
  const int cols = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
  std::vector<ShapeCells> cells;
  for (const Shape& shape : shapes)
    cells.push_back(cellsOf(polyline(shape.outline), shape.filled, cols, rows, kCell, shape.strokeWidth * 0.5f + kReach));
  auto cell = [&](int col, int row, bool opaqueOnly) {
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col);
    for (size_t k = 0; k < shapes.size(); ++k) {
      const float distance = cells[k].distance[at];
      const bool inside = cells[k].inside[at] != 0;
      const float halfStroke = shapes[k].strokeWidth * 0.5f;
      if (opaqueOnly ? shapes[k].opaque && inside && distance >= kReach - halfStroke
                     : inside || distance <= halfStroke + kReach)
        return true;
    }
    return false;
  };
  auto covered = [&](int col, int row) {
    switch (part) {
      case CoverPart::Whole: return cell(col, row, false);
      case CoverPart::Opaque: return cell(col, row, true);
      case CoverPart::Edge: return cell(col, row, false) && !cell(col, row, true);
    }
    return false;
  };
  MeshData m;
  m.name = name;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  auto addQuad = [&](float x0, float y0, float x1, float y1) {
    const auto first = static_cast<uint32_t>(m.positions.size());
    for (const Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
      m.positions.push_back({(p.x - w * 0.5f) / 100, (h * 0.5f - p.y) / 100, 0});
      m.normals.push_back({0, 0, -1});
      m.uvs.push_back({p.x / w, 1 - p.y / h});
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
  };
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols;) {
      if (!covered(col, row)) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < cols && covered(col, row)) ++col;
      const float y0 = static_cast<float>(row * kCell), y1 = std::min(h, static_cast<float>((row + 1) * kCell));
      addQuad(static_cast<float>(start * kCell), y0, std::min(w, static_cast<float>(col * kCell)), y1);
    }
  return m;
}

// The bowl (lab_bowl_back, lab_bowl_front), as scripts/lab-art draws it. The back is its shadow,
// its glass and its rim; the front only its rim, its shine and its outline (the glass between
// them is the back picture's).
MeshData bowlBack() {
  return pictureCover("LabBowlBack", 300, 180,
                      {ellipse({150, 172}, {130, 8}, 0),
                       {{{{12, 40}, {20, 170}, {150, 170}}, {{150, 170}, {280, 170}, {288, 40}}, {{288, 40}, {150, 40}, {12, 40}}}, 6, true},
                       ellipse({150, 40}, {138, 22}, 5)});
}
MeshData bowlFront() {
  return pictureCover("LabBowlFront", 300, 180,
                      {stroke({12, 40}, {150, 70}, {288, 40}, 7), stroke({40, 70}, {52, 130}, {98, 150}, 10),
                       stroke({12, 40}, {20, 170}, {150, 170}, 6), stroke({150, 170}, {280, 170}, {288, 40}, 6)});
}

// The window (lab_window): its frame and sky hide the wall, so all but their rounded rim is drawn
// without blending; the rim, on the wall, blends.
Shape windowFrame() { return roundedRect(6, 6, 288, 208, 30, 10, true); }
MeshData window() { return pictureCover("LabWindow", 300, 220, {windowFrame()}, CoverPart::Opaque); }
MeshData windowEdge() { return pictureCover("LabWindowEdge", 300, 220, {windowFrame()}, CoverPart::Edge); }

// The shelf with its three jars (lab_shelf): the jars and the board under them, not the wall
// above the board beside and between them.
MeshData shelf() {
  std::vector<Shape> shapes;
  for (float x : {60.0f, 130.0f, 200.0f}) shapes.push_back(ellipse({x, 44}, {26, 34}, 2));
  shapes.push_back({{{{6, 76}, {165, 76}, {324, 76}}, {{324, 76}, {324, 86}, {324, 96}}, {{324, 96}, {165, 96}, {6, 96}},
                     {{6, 96}, {6, 86}, {6, 76}}},
                    4,
                    true});
  return pictureCover("LabShelf", 330, 100, shapes);
}

}  // namespace

REGISTER_MESH("LabBag", bag);
REGISTER_MESH("LabStream", stream);
REGISTER_MESH("LabLayer", layer);
REGISTER_MESH("LabBalloon", flatBalloon);
REGISTER_MESH("LabSqueeze", squeezed);
REGISTER_MESH("LabFull", full);
REGISTER_MESH("LabMound", mound);
// A plain unit square.
REGISTER_MESH("LabQuad", [] { return grid("LabQuad", 1, 1, [](float u, float v) { return Vec3{u - 0.5f, v - 0.5f, 0}; }); });
REGISTER_MESH("LabTable", tableFront);
REGISTER_MESH("LabBowlBack", bowlBack);
REGISTER_MESH("LabBowlFront", bowlFront);
REGISTER_MESH("LabShelf", shelf);
REGISTER_MESH("LabWindow", window);
REGISTER_MESH("LabWindowEdge", windowEdge);
// Beads are small and many: a coarse sphere is round enough.
REGISTER_MESH("LabBead", [] { return makeIcosphere(1, 0.5f); });
REGISTER_MESH("LabBeadFace", beadFace);
