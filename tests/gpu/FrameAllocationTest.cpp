// Drawing the same kind of frame again must not allocate: the engine renders 60 times a second
// and the game must not stutter on the heap. Counts C++ allocations made by the device while
// it renders a frame that uses every kind of item.

#include "../support/AllocationCounter.h"
#include "RenderFixture.h"
#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/UvSphere.h"

namespace platform::testing {
namespace {

using FrameAllocation = RenderTest;

TEST_F(FrameAllocation, SteadyFramesAllocateNothing) {
  MeshData body = makeUvSphere({30, 24, 12});
  addBlendShape(body, "Stretch", [](Vec3 p, Vec3, Vec2) { return Vec3{p.x * 0.3f, 0, 0}; });
  const TextureId sticker = device().textures().createPacked(Image(16, 16, {255, 200, 0, 255}));
  std::vector<ParticleInstance> dots(50, ParticleInstance{{0, 0, 0}, 4, {1, 1, 1, 1}, 0});
  float weights[] = {40};
  std::string counter = "score 0";

  auto fillFrame = [&](int n) {
    frame.clearItems();
    pass().camera.bloom.enabled = true;
    SpriteItem mask = solidSprite({0, 0, 0}, {60, 60}, {1, 1, 1, 1});
    mask.isMask = true;
    pass().sprites.push_back(mask);
    SpriteItem s = solidSprite({static_cast<float>(n % 5), 0, 0}, {30, 30}, {1, 1, 1, 1});
    s.texture = sticker;
    s.maskInteraction = MaskInteraction::VisibleInsideMask;
    pass().sprites.push_back(s);
    MeshItem m;
    m.mesh = &body;
    m.material.shading = ShadingKind::Slime;
    m.material.transparent = true;
    weights[0] = static_cast<float>(n % 50);  // the blend changes every frame
    m.blendWeights = weights;
    pass().meshes.push_back(m);
    for (Vec3& p : body.positions) p.y += 0.01f;  // and so does the body itself
    body.markChanged();
    ParticleBatch b;
    b.particles = dots;
    pass().particles.push_back(b);
    UiImage bar;
    bar.filled = true;
    bar.fillMethod = FillMethod::Radial360;
    bar.fillAmount = static_cast<float>(n % 10) / 10.0f;
    frame.ui.push_back(bar);
    counter[6] = static_cast<char>('0' + n % 10);
    UiText text;
    text.text = counter;
    text.transform = Mat4::translation({64, 64, 0});
    frame.ui.push_back(text);
  };

  for (int n = 0; n < 12; ++n) {  // warm up: every digit's glyph, every buffer at full size
    fillFrame(n);
    device().render(frame);
  }
  for (int n = 12; n < 18; ++n) {
    fillFrame(n);
    AllocationCounter allocations;
    device().render(frame);
    EXPECT_EQ(allocations.count(), 0u) << "frame " << n;
  }
  device().releaseMesh(&body);
  device().textures().release(sticker);
}

}  // namespace
}  // namespace platform::testing
