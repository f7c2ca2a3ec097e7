// Painting under the finger into a slime's texture, through the texture coordinate of the mesh
// as it is at that moment.

#include <gtest/gtest.h>


#include "../../support/PhysicsWorldTest.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/paint/PaintableSurface.h"
#include "platform/paint/TexturePainter.h"
#include "shell/SlimePalette.h"

using namespace platform;

namespace {

constexpr Color kRed{1, 0, 0, 1};

class Painting : public PhysicsWorldTest {
 protected:
  Painting() {
    Camera& cam = mainCamera();
    painter = cam.gameObject().addComponent<TexturePainter>();
    painter->brushColor = kRed;
    painter->brushSize = 0.05f;
    GameObject& slime = world().createObject("slime");
    std::string error;
    filter = slime.addComponent<MeshFilter>();
    filter->setSharedMesh(MeshLibrary::find("PaintSlime", error), "PaintSlime");
    slime.addComponent<MeshRenderer>()->setSharedMaterial(SlimePalette::material(11));
    surface = slime.addComponent<PaintableSurface>();
    surface->resolution = 64;
    base = surface->baseColor();
    world().frame(1.0 / 60);
  }
  void touch(Vec3 at) {
    Input::setPointer(Camera::main()->worldToScreenPoint(at).xy());
    Input::setPointerButton(0, true);
    world().frame(1.0 / 60);
  }
  void lift() {
    Input::setPointerButton(0, false);
    world().frame(1.0 / 60);
  }
  // Texels that are no longer the base colour.
  std::vector<Vec2> paintedTexels() const {
    std::vector<Vec2> out;
    const Image& img = surface->image();
    const Rgba8 b = toRgba8(base);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (!(img.pixel(x, y) == b)) out.push_back({(x + 0.5f) / 64.0f, 1 - (y + 0.5f) / 64.0f});
    return out;
  }

  TexturePainter* painter = nullptr;
  MeshFilter* filter = nullptr;
  PaintableSurface* surface = nullptr;
  Color base;
};

TEST_F(Painting, TheFingerPaintsTheBrushColourWhereItIsAndNowhereElse) {
  touch({0.2f, -0.1f, 0});
  // The front of the slime is mapped flat: world (x, y) is texture (x + 0.5, y + 0.5).
  EXPECT_EQ(surface->colorAt({0.7f, 0.4f}), kRed);
  const auto texels = paintedTexels();
  ASSERT_FALSE(texels.empty());
  for (Vec2 t : texels) {
    const float dx = t.x - 0.7f, dy = t.y - 0.4f;
    EXPECT_LT(dx * dx + dy * dy, 0.07f * 0.07f) << t.x << ", " << t.y;
  }
  lift();
  EXPECT_EQ(paintedTexels().size(), texels.size()) << "nothing more once the finger is up";
}

TEST_F(Painting, AStrokeFollowsTheSurfaceAsTheMeshBends) {
  // The slime is pushed 0.2 to the right: what was under world x = 0 is now under x = 0.2.
  MeshData* mesh = filter->mesh();
  for (Vec3& p : mesh->positions) p.x += 0.2f;
  mesh->markChanged();
  touch({0.2f, 0, 0});
  EXPECT_EQ(surface->colorAt({0.5f, 0.5f}), kRed) << "the texel of the bent surface under the finger";
  EXPECT_EQ(surface->colorAt({0.7f, 0.5f}), base);

  // Moving on paints the whole way between the two frames, not two dots.
  Input::setPointer(Camera::main()->worldToScreenPoint({0.2f, 0.2f, 0}).xy());
  world().frame(1.0 / 60);
  for (float v = 0.5f; v <= 0.7f; v += 0.04f) EXPECT_EQ(surface->colorAt({0.5f, v}), kRed) << v;
}

TEST_F(Painting, TheEraserAndClearGiveTheSlimeItsOwnColourBack) {
  touch({0, 0, 0});
  lift();
  painter->erasing = true;
  touch({0, 0, 0});
  EXPECT_EQ(surface->colorAt({0.5f, 0.5f}), base);
  lift();
  painter->erasing = false;
  touch({0.3f, 0.3f, 0});
  surface->clear();
  EXPECT_TRUE(paintedTexels().empty());
  EXPECT_FALSE(surface->painted());
}

TEST_F(Painting, NothingIsPaintedOffTheSlimeOrWhileThePainterIsOff) {
  touch({3, 3, 0});
  lift();
  painter->setEnabled(false);
  touch({0, 0, 0});
  EXPECT_TRUE(paintedTexels().empty());
}

}  // namespace
