// A painted picture reaches the screen, and later dabs reach it too (only their part of the
// picture is sent again).

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "../../gpu/RenderFixture.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/paint/PaintableSurface.h"
#include "platform/time/Time.h"

using namespace platform;
using namespace platform::testing;

namespace {

// A square of side 1 facing the camera, its texture laid on whole.
MeshData square() {
  MeshData m;
  // The corners run bottom left, bottom right, top left, top right, and the texture coordinates
  // follow the same order: u = x + 0.5, v = y + 0.5.
  m.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
  // The normals point along -z, towards the camera at z = -10.
  m.normals.assign(4, {0, 0, -1});
  m.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  m.indices = {0, 2, 1, 1, 2, 3};
  return m;
}

class PaintRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Time and Input are shared by the whole process, so what an earlier test left in them has to
    // go before the world is built.
    Time::reset();
    Input::reset();
    Input::setScreenSize({kTargetSize, kTargetSize});
    world = std::make_unique<World>();
    GameObject& cam = world->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    Camera& c = *cam.addComponent<Camera>();
    c.setOrthographic(true);
    // The orthographic size is half the visible height, so one world unit covers one pixel of the
    // square target.
    c.setOrthographicSize(kTargetSize * 0.5f);
    c.setBackgroundColor({0, 0, 0, 1});
    GameObject& slime = world->createObject("slime");
    // At this scale a texture coordinate u lies at world x = (u - 0.5) * 100, so u = 0.25 is x =
    // -25. The tests pick their sample points this way.
    slime.transform().setLocalScale({100, 100, 1});
    slime.addComponent<MeshFilter>()->setMesh(square());
    auto material = std::make_shared<Material>();
    material->shading = Shading::Unlit;
    material->doubleSided = true;
    slime.addComponent<MeshRenderer>()->setSharedMaterial(material);
    surface = slime.addComponent<PaintableSurface>();
    // 32 texels over 100 units make each texel about 3 pixels wide.
    surface->resolution = 32;
    world->frame(1.0 / 60);
  }
  void TearDown() override {
    // The world goes before the base fixture is torn down, so its objects are destroyed while the
    // fixture's set-up still stands.
    world.reset();
    RenderTest::TearDown();
  }
  Image drawWorld() {
    world->system<RenderSystem>()->drawWith(device());
    Image image;
    // EXPECT is needed here because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(device().readPixels(image));
    return image;
  }

  std::unique_ptr<World> world;
  PaintableSurface* surface = nullptr;
};

TEST_F(PaintRender, DabsShowWhereTheyWerePaintedAndStayWhenMoreAreAdded) {
  Image before = drawWorld();
  EXPECT_TRUE(near(pixelAtWorld(before, -25, 0), {255, 255, 255, 255})) << describe(pixelAtWorld(before, -25, 0));

  // The dab's centre is u = 0.25, so it must show at x = -25 and leave x = 25 white.
  surface->stamp({0.25f, 0.5f}, 0.12f, {1, 0, 0, 1});
  Image red = drawWorld();
  EXPECT_TRUE(near(pixelAtWorld(red, -25, 0), {255, 0, 0, 255})) << describe(pixelAtWorld(red, -25, 0));
  EXPECT_TRUE(near(pixelAtWorld(red, 25, 0), {255, 255, 255, 255}));

  surface->stamp({0.75f, 0.5f}, 0.12f, {0, 0, 1, 1});
  Image both = drawWorld();
  EXPECT_TRUE(near(pixelAtWorld(both, 25, 0), {0, 0, 255, 255})) << describe(pixelAtWorld(both, 25, 0));
  EXPECT_TRUE(near(pixelAtWorld(both, -25, 0), {255, 0, 0, 255})) << "the first dab is still there";

  surface->clear();
  Image cleared = drawWorld();
  EXPECT_TRUE(near(pixelAtWorld(cleared, 25, 0), {255, 255, 255, 255}));
  EXPECT_TRUE(near(pixelAtWorld(cleared, -25, 0), {255, 255, 255, 255}));
}

// Painting frame after frame (as a finger does), with a frame without a dab between: every frame
// shows every dab so far, whichever of the surface's textures it is drawn with.
TEST_F(PaintRender, EveryDabOfAStrokeShowsInEveryLaterFrame) {
  // Each row ties a texture coordinate to the world point where it shows, and the colour painted
  // to the bytes read back: 0.2 gives (0.2 - 0.5) * 100 = -30.
  const struct {
    Vec2 uv;
    float worldX, worldY;
    Color colour;
    Rgba8 seen;
  } dabs[] = {{{0.2f, 0.2f}, -30, -30, {1, 0, 0, 1}, {255, 0, 0, 255}},
              {{0.8f, 0.2f}, 30, -30, {0, 1, 0, 1}, {0, 255, 0, 255}},
              {{0.2f, 0.8f}, -30, 30, {0, 0, 1, 1}, {0, 0, 255, 255}},
              {{0.8f, 0.8f}, 30, 30, {1, 1, 0, 1}, {255, 255, 0, 255}},
              {{0.5f, 0.5f}, 0, 0, {1, 0, 1, 1}, {255, 0, 255, 255}}};
  // Drawing once before any dab makes each later dab a change to a picture that has already been
  // on the screen.
  drawWorld();
  for (size_t painted = 0; painted < std::size(dabs); ++painted) {
    surface->stamp(dabs[painted].uv, 0.1f, dabs[painted].colour);
    // The second pass draws again without painting, which would reveal a dab that had reached only
    // one of the textures.
    for (const char* frame : {"the frame of the dab", "a frame after it"}) {
      const Image shown = drawWorld();
      for (size_t k = 0; k < std::size(dabs); ++k) {
        // Points not painted yet must still be white: after dab 1, points 0 and 1 show their
        // colours and 2 to 4 stay blank.
        const Rgba8 want = k <= painted ? dabs[k].seen : Rgba8{255, 255, 255, 255};
        const Rgba8 got = pixelAtWorld(shown, dabs[k].worldX, dabs[k].worldY);
        EXPECT_TRUE(near(got, want)) << "dab " << k << " after dab " << painted << ", " << frame << ": " << describe(got);
      }
    }
  }
}

}  // namespace
