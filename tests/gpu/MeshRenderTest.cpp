#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "RenderFixture.h"
#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/UvSphere.h"

namespace platform::testing {
namespace {

using MeshRender = RenderTest;

// Two triangles (clockwise as the camera sees them) covering x, y in 0..size at z = 0.
MeshData square(float size) {
  MeshData m;
  m.positions = {{0, 0, 0}, {0, size, 0}, {size, size, 0}, {size, 0, 0}};
  m.normals.assign(4, {0, 0, -1});
  m.indices = {0, 1, 2, 0, 2, 3};
  m.markChanged();
  return m;
}

MeshItem unlitItem(const MeshData& mesh, Color color) {
  MeshItem item;
  item.mesh = &mesh;
  item.material.shading = ShadingKind::Unlit;
  item.material.color = color;
  return item;
}

MeshItem translucentSlime(const MeshData& mesh, Vec3 at, Color color) {
  MeshItem item;
  item.mesh = &mesh;
  item.world = Mat4::translation(at);
  item.material.shading = ShadingKind::Slime;
  item.material.transparent = true;
  item.material.color = color;
  return item;
}

TEST_F(MeshRender, BlendWeightOfHundredMovesVerticesByTheirFullOffset) {
  MeshData mesh = square(20);
  addBlendShape(mesh, "Slide", [](Vec3, Vec3, Vec2) { return Vec3{30, 0, 0}; });
  const float weights[] = {100};
  MeshItem item = unlitItem(mesh, {1, 1, 0, 1});
  item.blendWeights = weights;
  item.instanceKey = 77;
  pass().meshes.push_back(item);
  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, 40, 10), {255, 255, 0, 255})) << "moved square missing";
  EXPECT_TRUE(near(pixelAtWorld(image, 10, 10), {0, 0, 0, 255})) << "square still at rest";

  const DeformedVertices* cpu = device().deformedVertices(77);
  ASSERT_NE(cpu, nullptr);
  ASSERT_EQ(cpu->positions.size(), 4u);
  EXPECT_FLOAT_EQ(cpu->positions[2].x, 50.0f);
  EXPECT_FLOAT_EQ(cpu->positions[2].y, 20.0f);
}

TEST_F(MeshRender, MeshChangesAreUploadedWhenItsVersionChanges) {
  MeshData mesh = square(20);
  pass().meshes.push_back(unlitItem(mesh, {0, 1, 1, 1}));
  EXPECT_TRUE(near(pixelAtWorld(draw(), 10, 10), {0, 255, 255, 255}));
  for (Vec3& p : mesh.positions) p.x -= 40;
  Image unchanged = draw();
  EXPECT_TRUE(near(pixelAtWorld(unchanged, 10, 10), {0, 255, 255, 255})) << "uploaded without a version bump";
  mesh.markChanged();
  Image moved = draw();
  EXPECT_TRUE(near(pixelAtWorld(moved, -30, 10), {0, 255, 255, 255}));
  EXPECT_TRUE(near(pixelAtWorld(moved, 10, 10), {0, 0, 0, 255}));
  device().releaseMesh(&mesh);
}

// Seen with the light behind the camera, a correctly wound lit sphere is brightest in the
// middle; wrong winding would cull the near half and show the dark inside of the far half.
TEST_F(MeshRender, LitSphereFacesTheCameraWithItsFrontFaces) {
  MeshData sphere = makeUvSphere({40, 32, 16});
  MeshItem item;
  item.mesh = &sphere;
  item.world = Mat4::translation({0, 0, 20});
  item.material.color = {1, 1, 1, 1};
  frame.light.direction = {0, 0, 1};
  frame.light.ambient = {0, 0, 0, 1};
  pass().meshes.push_back(item);
  Image image = draw();
  const Rgba8 middle = pixelAtWorld(image, 0, 0), rim = pixelAtWorld(image, 36, 0);
  EXPECT_GT(middle.r, 200) << describe(middle);
  EXPECT_GT(middle.r, rim.r + 60) << "middle " << describe(middle) << " rim " << describe(rim);
  device().releaseMesh(&sphere);
}

// A mesh wholly outside the view is not handed to the GL at all; one reaching into it is, also
// when only its bent shape does.
TEST_F(MeshRender, MeshesWhollyOutsideTheViewAreNotDrawn) {
  MeshData mesh = square(20);
  addBlendShape(mesh, "Slide", [](Vec3, Vec3, Vec2) { return Vec3{-100, 0, 0}; });
  const struct {
    const char* name;
    Vec3 at;
    float slide;
    bool drawn;
  } cases[] = {
      {"in the middle", {-10, -10, 0}, 0, true},
      {"over the left edge", {-74, 0, 0}, 0, true},
      {"off the right", {70, 0, 0}, 0, false},
      {"off the top", {0, 65, 0}, 0, false},
      {"beyond the far plane", {0, 0, 150}, 0, false},
      {"off the right, bent into the view", {70, 0, 0}, 100, true},
  };
  for (const auto& c : cases) {
    const float weights[] = {c.slide};
    MeshItem item = unlitItem(mesh, {1, 0, 0, 1});
    item.world = Mat4::translation(c.at);
    item.blendWeights = weights;
    item.instanceKey = 78;
    pass().meshes = {item};
    Image image = draw();
    EXPECT_EQ(device().lastFrameStats().meshTriangles, c.drawn ? 2u : 0u) << c.name;
    const float x = c.at.x - c.slide + 15, y = c.at.y + 10;
    if (c.drawn) {
      EXPECT_TRUE(near(pixelAtWorld(image, x, y), {255, 0, 0, 255})) << c.name;
    }
  }
  device().releaseMesh(&mesh);
}

TEST_F(MeshRender, OpaqueMeshHidesSpritesBehindItButNotInFront) {
  MeshData mesh = square(40);
  MeshItem item = unlitItem(mesh, {1, 0, 0, 1});
  item.world = Mat4::translation({-20, -20, 0});
  pass().meshes.push_back(item);
  pass().sprites.push_back(solidSprite({-10, 0, 10}, {10, 10}, {0, 1, 0, 1}));  // behind
  pass().sprites.push_back(solidSprite({10, 0, -10}, {10, 10}, {0, 0, 1, 1}));  // in front
  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, -10, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(near(pixelAtWorld(image, 10, 0), {0, 0, 255, 255}));
  device().releaseMesh(&mesh);
}

TEST_F(MeshRender, TranslucentSlimeLetsTheBackgroundThroughAndKeepsItsHue) {
  MeshData sphere = makeUvSphere({40, 32, 16});
  pass().camera.clearColor = {1, 1, 1, 1};
  pass().sprites.push_back(solidSprite({0, -20, 50}, {128, 40}, {0, 0, 0, 1}));  // a dark stripe behind
  MeshItem item = translucentSlime(sphere, {0, 0, 20}, {0.2f, 0.9f, 0.3f, 0.7f});
  item.sortingLayer = 1;
  pass().meshes.push_back(item);
  Image image = draw();
  const Rgba8 overStripe = pixelAtWorld(image, 0, -20), overWhite = pixelAtWorld(image, 0, 15);
  EXPECT_GT(overStripe.g, overStripe.r) << describe(overStripe);
  EXPECT_GT(overWhite.g, overWhite.r) << describe(overWhite);
  EXPECT_LT(overStripe.g + 20, overWhite.g) << "the stripe should show through: " << describe(overStripe) << " vs "
                                            << describe(overWhite);
  device().releaseMesh(&sphere);
}

// Translucent slime sees the picture behind it through a copy of the part of the screen it
// covers. A slime carried off the screen covers none of it and must not widen that copy.
// (Copied afresh every frame: a kept copy would hide the sizes.)
TEST_F(MeshRender, BackdropCopyCoversOnlyTheTranslucentSlimesOnScreen) {
  device().setBackdropReuse(false);
  MeshData sphere = makeUvSphere({10, 16, 8});
  pass().sprites.push_back(solidSprite({0, -20, 50}, {128, 40}, {0, 0, 0, 1}));
  const Vec3 onScreen{-20, 0, 20}, offTheSide{-150, 90, 20}, offTheTop{30, 200, 20};
  auto drawSlimesAt = [&](std::initializer_list<Vec3> places) {
    pass().meshes.clear();
    for (Vec3 at : places) pass().meshes.push_back(translucentSlime(sphere, at, {0.2f, 0.9f, 0.3f, 0.7f}));
    Image image = draw();
    return std::pair{device().lastFrameStats().backdropPixels, image};
  };
  const auto [alonePixels, alone] = drawSlimesAt({onScreen});
  EXPECT_GT(alonePixels, 0u);
  EXPECT_LT(alonePixels, static_cast<size_t>(kTargetSize * kTargetSize) / 4) << "more than the slime's surroundings";
  const struct {
    const char* name;
    std::initializer_list<Vec3> places;
    bool withTheOnScreenOne;
  } cases[] = {{"off the side", {offTheSide}, false},
               {"off the top", {offTheTop}, false},
               {"one on screen, two off it", {offTheSide, onScreen, offTheTop}, true}};
  for (const auto& c : cases) {
    const auto [pixels, image] = drawSlimesAt(c.places);
    EXPECT_EQ(pixels, c.withTheOnScreenOne ? alonePixels : 0u) << c.name;
    if (c.withTheOnScreenOne) {
      EXPECT_EQ(0, std::memcmp(image.bytes(), alone.bytes(), static_cast<size_t>(kTargetSize * kTargetSize) * 4))
          << c.name << ": the picture changed";
    }
  }
  device().releaseMesh(&sphere);
  device().setBackdropReuse(true);
}

TEST_F(MeshRender, ParticlesFaceAPerspectiveCameraWherever) {
  CameraView& camera = pass().camera;
  camera.projection = Mat4::perspective(60, 1, 0.1f, 100);
  camera.view = Mat4::trs({0, 0, -10}, Quat::euler(0, 30, 0), {1, 1, 1}).inverse();
  const ParticleInstance dots[] = {
      {{0, 0, 0}, 1.5f, {1, 0.5f, 0, 1}, 0},
      {{0, 0, 0}, 1.5f, {1, 0.5f, 0, 1}, 45},
  };
  ParticleBatch batch;
  batch.particles = dots;
  batch.texture = {};
  pass().particles.push_back(batch);
  Image image = draw();
  // The camera is turned 30 degrees; the particle still lands as a dot on screen, where the
  // world origin projects.
  Vec3 ndc = (camera.projection * camera.view).multiplyPoint({0, 0, 0});
  const int column = static_cast<int>((ndc.x * 0.5f + 0.5f) * kTargetSize);
  const int row = static_cast<int>((0.5f - ndc.y * 0.5f) * kTargetSize);
  const Rgba8 centre = image.pixel(column, row);
  EXPECT_GT(centre.r, 200) << describe(centre);
  EXPECT_GT(centre.g, 60);
  EXPECT_LT(centre.b, 30);
}

// The batch sorts in front of the slime, so it is drawn after it; its one particle behind the
// slime must still be hidden by the slime's depth, the one beside it seen.
TEST_F(MeshRender, ParticlesDrawnAfterASlimeStayHiddenBehindIt) {
  MeshData sphere = makeUvSphere({30, 32, 16});
  pass().camera.clearColor = {0, 0, 0, 1};
  pass().meshes.push_back(translucentSlime(sphere, {0, 0, 20}, {0.2f, 0.3f, 1.0f, 1.0f}));
  const ParticleInstance dots[] = {
      {{0, 0, 60}, 20, {1, 0, 0, 1}, 0},   // behind the slime
      {{50, 0, 60}, 20, {1, 0, 0, 1}, 0},  // beside it
  };
  ParticleBatch batch;
  batch.particles = dots;
  batch.sortPosition = {0, 0, -50};
  pass().particles.push_back(batch);
  Image image = draw();
  const Rgba8 behind = pixelAtWorld(image, 0, 0), beside = pixelAtWorld(image, 50, 0);
  EXPECT_GT(beside.r, 150) << describe(beside);
  EXPECT_LT(behind.r, behind.b) << "a particle behind the slime shows through its depth: " << describe(behind);
  device().releaseMesh(&sphere);
}

TEST_F(MeshRender, BloomSpillsLightAroundBrightThingsOnlyWhenOn) {
  for (bool on : {false, true}) {
    pass().sprites.clear();
    pass().camera.bloom.enabled = on;
    pass().camera.bloom.threshold = 0.7f;
    pass().camera.bloom.intensity = 1.0f;
    pass().sprites.push_back(solidSprite({0, 0, 0}, {16, 16}, {1, 1, 1, 1}));
    Image image = draw();
    const Rgba8 beside = pixelAtWorld(image, 13, 0);
    if (on)
      EXPECT_GT(beside.r, 20) << describe(beside);
    else
      EXPECT_EQ(beside.r, 0) << describe(beside);
    EXPECT_GT(pixelAtWorld(image, 0, 0).r, 250);
  }
}

// The glow is added only over the tiles where it is lit: near a tile's edge it must still fade
// out smoothly into the next tiles, never stop at a seam.
TEST_F(MeshRender, BloomFadesOutAcrossTileEdgesWithoutASeam) {
  pass().camera.bloom = {true, 0.7f, 1.0f, 1.0f};
  // A small white square just left of and below the tile corner at the middle of the target.
  pass().sprites.push_back(solidSprite({-4, -4, 0}, {8, 8}, {1, 1, 1, 1}));
  const Image image = draw();
  auto glowAt = [&](int column, int row) { return static_cast<int>(image.pixel(column, row).r); };
  const int row = kTargetSize / 2 + 4, column = kTargetSize / 2 - 4;
  for (const bool acrossColumns : {true, false}) {
    int previous = 255;
    for (int step = 4; step < kTargetSize / 2; ++step) {
      const int glow = acrossColumns ? glowAt(column + step, row) : glowAt(column, row - step);
      EXPECT_LE(glow, previous + 1) << (acrossColumns ? "column " : "row ") << step << ": the glow grows again";
      EXPECT_FALSE(previous >= 3 && glow == 0) << (acrossColumns ? "column " : "row ") << step << ": the glow stops at a seam";
      previous = glow;
    }
  }
  EXPECT_GT(glowAt(kTargetSize / 2 + 8, row), 5) << "the glow reaches into the next tile";
  EXPECT_EQ(glowAt(kTargetSize - 2, 2), 0) << "far from anything bright there is no glow";
}

// A backdrop bright enough to glow all over, with a dark spot in one corner: far from it the
// glow is one colour (added flat), near it the glow varies (read from its picture). The two must
// meet without a step, in every channel (an orange backdrop: channels swapped would show).
TEST_F(MeshRender, AnEvenGlowMeetsAVaryingOneWithoutAStep) {
  pass().camera.clearColor = {0.8f, 0.6f, 0.45f, 1};  // glows, and stays below white with its glow
  pass().camera.bloom = {true, 0.55f, 0.5f, 1.0f};
  pass().sprites.push_back(solidSprite({-56, -56, 0}, {8, 8}, {0, 0, 0, 1}));
  const Image image = draw();
  const int row = kTargetSize - 8;  // through the dark spot, bottom left
  const Rgba8 far = image.pixel(kTargetSize - 1, 0);
  EXPECT_GT(far.r, 214) << "the backdrop glows: " << describe(far);
  EXPECT_LT(far.r, 255) << describe(far);
  for (int x = 0; x < kTargetSize; ++x) {
    const Rgba8 top = image.pixel(x, 0);
    EXPECT_EQ(top.g, image.pixel(kTargetSize - 1 - x, 0).g) << "column " << x << ": the top row is not even";
  }
  for (int x = 16; x + 1 < kTargetSize; ++x) {
    const Rgba8 a = image.pixel(x, row), b = image.pixel(x + 1, row);
    for (auto channel : {&Rgba8::r, &Rgba8::g, &Rgba8::b})
      EXPECT_LE(std::abs(static_cast<int>(a.*channel) - static_cast<int>(b.*channel)), 2)
          << "column " << x << ": " << describe(a) << " then " << describe(b);
  }
  EXPECT_EQ(image.pixel(kTargetSize - 1, row), far) << "away from the spot the glow is the backdrop's";
}

}  // namespace
}  // namespace platform::testing
