// A steady scene of every kind of thing the render system gathers allocates nothing per frame.

#include "../support/AllocationCounter.h"
#include "SceneRenderFixture.h"
#include "platform/ads/AdProvider.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/UvSphere.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/SlimePalette.h"

namespace platform::testing {

using SteadyFrames = SceneRenderTest;

TEST_F(SteadyFrames, GatheringAndDrawingASteadySceneAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  // GTEST_SKIP returns from the test, so nothing below runs in such a build.
  GTEST_SKIP() << "the address sanitizer allocates on its own";
#endif
  // Each sprite gets its own order, which gives sorting real work, and neighbours 5 units apart
  // overlap at 10 units wide.
  for (int i = 0; i < 20; ++i) addSprite("Sprite", {static_cast<float>(i * 5 - 50), 0, 0}, 10, {1, 0.5f, 0.5f, 1}, i);
  GameObject& mesh = world->createObject("Slime");
  mesh.addComponent<MeshFilter>()->setMesh(makeUvSphere({20, 16, 12}));
  mesh.addComponent<MeshRenderer>()->setSharedMaterial(SlimePalette::material(3));
  GameObject& sparks = world->createObject("Sparks");
  sparks.addComponent<ParticleSystem>()->rateOverTime = 200;
  GameObject& canvas = world->createObject("Canvas");
  canvas.addComponent<ui::Canvas>();
  GameObject& label = world->createObject("Label");
  label.transform().setParent(&canvas.transform(), false);
  label.addComponent<ui::RectTransform>();
  label.addComponent<ui::Image>();
  label.addComponent<ui::Text>()->text = "Score";
  AdProvider::showBanner(false);

  // Particle counts settle once the first ones die; textures and caches fill on first use.
  for (int i = 0; i < 90; ++i) {
    // The warm-up covers 90 / 60 = 1.5 seconds of game time.
    world->frame(1.0 / 60);
    renderSystem().drawWith(device());
  }
  // The counter starts after the warm-up, so first-use allocations stay out of the count. One made
  // during the ten frames below, by the update or by the drawing, fails the test.
  AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    world->frame(1.0 / 60);
    renderSystem().drawWith(device());
  }
  EXPECT_EQ(counter.count(), 0u);
  // The banner is switched through the class rather than the world, so it is hidden here to keep
  // it from later tests.
  AdProvider::hideBanner();
}

}  // namespace platform::testing
