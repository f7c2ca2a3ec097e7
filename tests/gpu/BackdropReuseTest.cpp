// A camera keeps last frame's copy of the picture behind its translucent slime only while
// nothing behind the slime changed. Every picture drawn with a kept copy must be the same, to
// the byte, as the one drawn with the copy made afresh.

#include <cstring>
#include <functional>
#include <memory>

#include "RenderFixture.h"
#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/UvSphere.h"

namespace platform::testing {
namespace {

bool samePicture(const Image& a, const Image& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.bytes(), b.bytes(), static_cast<size_t>(a.width()) * static_cast<size_t>(a.height()) * 4) == 0;
}

Image stripes(Rgba8 a, Rgba8 b) {
  Image image(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.setPixel(x, y, (x / 4 + y / 4) % 2 ? a : b);
  return image;
}

// Everything a camera draws before its slime, one of a kind: a striped sprite inside a mask, a
// lit bending square, a few particles; and the slime over them.
class BackdropReuseTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    build();
  }
  void TearDown() override {
    release();
    RenderTest::TearDown();
  }

  void build() {
    device().setBackdropReuse(true);
    frame = {};
    frame.cameras.resize(1);
    pass().camera = pixelCamera({1, 1, 1, 1});
    pictureId = device().textures().create(stripes({40, 40, 200, 255}, {250, 220, 60, 255}), false);
    picturePixels = stripes({40, 40, 200, 255}, {250, 220, 60, 255});

    SpriteItem mask = solidSprite({0, 0, 60}, {90, 90}, {1, 1, 1, 1});
    mask.isMask = true;
    pass().sprites.push_back(mask);
    SpriteItem picture = solidSprite({0, -12, 50}, {100, 36}, {1, 1, 1, 1});
    picture.texture = pictureId;
    picture.maskInteraction = MaskInteraction::VisibleInsideMask;
    pass().sprites.push_back(picture);

    square = {};
    square.positions = {{0, 0, 0}, {0, 24, 0}, {24, 24, 0}, {24, 0, 0}};
    square.normals.assign(4, {0, 0, -1});
    square.indices = {0, 1, 2, 0, 2, 3};
    addBlendShape(square, "Slide", [](Vec3, Vec3, Vec2) { return Vec3{20, 0, 0}; });
    square.markChanged();
    MeshItem lit;
    lit.mesh = &square;
    lit.world = Mat4::translation({-24, 4, 40});
    lit.material.color = {0.9f, 0.3f, 0.3f, 1};
    weights[0] = 0;
    lit.blendWeights = weights;
    lit.instanceKey = 4101;
    pass().meshes.push_back(lit);

    dots[0] = {{20, 20, 45}, 10, {0.2f, 0.2f, 1, 1}, 0};
    dots[1] = {{-20, -25, 45}, 10, {1, 0.2f, 0.6f, 1}, 0};
    ParticleBatch batch;
    batch.particles = dots;
    batch.sortPosition = {0, 0, 45};
    pass().particles.push_back(batch);

    MeshItem slime;
    slime.mesh = &sphere;
    slime.world = Mat4::translation({0, 0, 20});
    slime.material.shading = ShadingKind::Slime;
    slime.material.transparent = true;
    slime.material.color = {0.2f, 0.9f, 0.3f, 0.6f};
    slime.sortingLayer = 1;
    pass().meshes.push_back(slime);
  }
  void release() {
    device().releaseMesh(&square);
    device().releaseMeshInstance(4101);
    device().releaseMesh(&sphere);
    device().textures().release(pictureId);
    device().setBackdropReuse(true);
  }

  SpriteItem& picture() { return frame.cameras[0].sprites[1]; }
  MeshItem& litSquare() { return frame.cameras[0].meshes[0]; }
  MeshItem& slime() { return frame.cameras[0].meshes[1]; }
  size_t copiedPixels() { return device().lastFrameStats().backdropPixels; }
  // The same frame with every backdrop copied afresh.
  Image drawnAfresh() {
    device().setBackdropReuse(false);
    Image image = draw();
    device().setBackdropReuse(true);
    return image;
  }

  MeshData sphere = makeUvSphere({30, 32, 16});
  MeshData square;
  float weights[1] = {0};
  ParticleInstance dots[2];
  TextureId pictureId;
  Image picturePixels;
};

TEST_F(BackdropReuseTest, AnUnchangedFrameKeepsItsCopyAndItsPicture) {
  const Image first = draw();
  EXPECT_GT(copiedPixels(), 0u);
  const Image second = draw();
  EXPECT_EQ(copiedPixels(), 0u) << "nothing behind the slime changed";
  EXPECT_TRUE(samePicture(first, second));
  EXPECT_TRUE(samePicture(second, drawnAfresh()));
}

TEST_F(BackdropReuseTest, EveryChangeBehindTheSlimeCopiesAgainAndDrawsTheRightPicture) {
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a sprite moved", [this] { picture().world = Mat4::translation({6, -12, 50}); }},
      {"a sprite's colour", [this] { picture().color = {1, 0.5f, 0.5f, 1}; }},
      {"the mask moved", [this] { frame.cameras[0].sprites[0].world = Mat4::translation({40, 0, 60}); }},
      {"a texture's pixels updated",
       [this] {
         for (int x = 0; x < 16; ++x) picturePixels.setPixel(x, 7, {0, 0, 0, 255});
         device().textures().updateRegion(pictureId, picturePixels, 0, 7, 16, 1);
       }},
      {"a texture replaced whole",
       [this] { device().textures().update(pictureId, stripes({0, 160, 0, 255}, {250, 220, 60, 255})); }},
      {"a texture released and another made in its place",
       [this] {
         device().textures().release(pictureId);
         pictureId = device().textures().create(stripes({0, 0, 0, 255}, {255, 255, 255, 255}), false);
         picture().texture = pictureId;
       }},
      {"a mesh's version bumped",
       [this] {
         for (Vec3& p : square.positions) p.y -= 10;
         square.markChanged();
       }},
      {"a mesh freed and another at its address",
       [this] {
         for (Vec3& p : square.positions) p.y -= 10;
         device().releaseMesh(&square);
         device().releaseMeshInstance(4101);
       }},
      {"a blend weight changed", [this] { weights[0] = 40; }},
      {"a mesh's material", [this] { litSquare().material.color = {0.3f, 0.3f, 0.9f, 1}; }},
      {"a particle moved", [this] { dots[0].position.x -= 8; }},
      {"the camera moved", [this] { pass().camera.view = Mat4::translation({1, 0, 0}); }},
      {"the clear colour changed", [this] { pass().camera.clearColor = {1, 0.9f, 0.9f, 1}; }},
      {"the light changed", [this] { frame.light.intensity = 0.4f; }},
      {"the slime grown past the copy", [this] {
         slime().world = Mat4::trs({0, 0, 20}, Quat(), {2, 2, 2});
       }},
  };
  for (const auto& c : cases) {
    release();
    build();
    // Leaves the backdrop target holding another picture all round the slime's copy, so a copy
    // kept where it should not be shows.
    pass().camera.clearColor = {1, 0, 0, 1};
    slime().world = Mat4::trs({0, 0, 20}, Quat(), {2.2f, 2.2f, 2.2f});
    draw();
    pass().camera.clearColor = {1, 1, 1, 1};
    slime().world = Mat4::translation({0, 0, 20});
    draw();
    draw();
    ASSERT_EQ(copiedPixels(), 0u) << c.name << ": the unchanged frame before copied";
    c.change();
    const Image kept = draw();
    EXPECT_GT(copiedPixels(), 0u) << c.name;
    EXPECT_TRUE(samePicture(kept, drawnAfresh())) << c.name << ": the picture differs from one copied afresh";
  }
}

// The slime's box shrinking or moving a little stays inside what was copied: no new copy, and
// still the picture a fresh copy gives.
TEST_F(BackdropReuseTest, ASlimeThatStaysInsideTheCopyNeedsNoNewOne) {
  draw();
  slime().world = Mat4::trs({1, 0, 20}, Quat(), {0.9f, 0.95f, 1});
  const Image kept = draw();
  EXPECT_EQ(copiedPixels(), 0u);
  EXPECT_TRUE(samePicture(kept, drawnAfresh()));
}

TEST_F(BackdropReuseTest, NoCopyIsKeptWithReuseTurnedOff) {
  device().setBackdropReuse(false);
  draw();
  const size_t first = copiedPixels();
  draw();
  EXPECT_EQ(copiedPixels(), first);
  EXPECT_GT(first, 0u);
}

// Two cameras share one backdrop target. A second camera drawing over the first's picture copies
// over the part of it the first one kept: the first must copy again, frame after frame.
TEST_F(BackdropReuseTest, ACameraWhoseCopyAnotherOverwroteCopiesAgain) {
  CameraPass over;
  over.camera = pixelCamera();
  over.camera.clear = ClearMode::DepthOnly;
  over.camera.depth = 1;
  MeshItem second = slime();
  second.world = Mat4::trs({34, 30, 20}, Quat(), {0.6f, 0.6f, 0.6f});
  over.meshes.push_back(second);
  frame.cameras.push_back(over);
  const Image fresh = drawnAfresh();
  for (int i = 0; i < 3; ++i) {
    const Image kept = draw();
    EXPECT_GT(copiedPixels(), 0u) << "frame " << i;
    EXPECT_TRUE(samePicture(kept, fresh)) << "frame " << i;
  }
}

// Cameras side by side, each copying its own part of the target, keep their copies apart.
TEST_F(BackdropReuseTest, CamerasSideBySideEachKeepTheirOwnCopy) {
  pass().camera.viewport = {0, 0, 0.5f, 1};
  CameraPass right = pass();
  right.camera.viewport = {0.5f, 0, 0.5f, 1};
  right.camera.clearColor = {0.8f, 0.9f, 1, 1};
  right.meshes[1].world = Mat4::translation({10, 0, 20});
  frame.cameras.push_back(right);
  draw();
  EXPECT_GT(copiedPixels(), 0u);
  const Image kept = draw();
  EXPECT_EQ(copiedPixels(), 0u);
  EXPECT_TRUE(samePicture(kept, drawnAfresh()));
}

}  // namespace
}  // namespace platform::testing
