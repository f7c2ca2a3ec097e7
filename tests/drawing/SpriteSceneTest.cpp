// Sprites, sorting, masks and the jelly wobble, drawn through the render system.

#include "SceneRenderFixture.h"
#include "platform/effects/JellyWobble.h"

namespace platform::testing {

using SpriteScene = SceneRenderTest;

TEST_F(SpriteScene, SpriteShowsItsColourAtItsCentre) {
  addSprite("Tinted", {20, -10, 0}, 30, {1.0f, 0.4f, 0.7f, 1});
  Image image = draw();
  // 0.4 x 255 is 102 and 0.7 x 255 is 178.5, which near accepts as 178.
  EXPECT_TRUE(near(pixelAtWorld(image, 20, -10), {255, 102, 178, 255})) << describe(pixelAtWorld(image, 20, -10));
  EXPECT_TRUE(near(pixelAtWorld(image, -20, 10), {0, 0, 0, 255})) << "the background stays clear";
}

TEST_F(SpriteScene, OrderInLayerDecidesWhichOverlappingSpriteIsOnTop) {
  struct Case {
    int redOrder, blueOrder;
    Rgba8 expected;
  };
  // Red is made first in each case, so creation order alone cannot explain all three results. The
  // last case shows that negative orders compare as signed numbers: -5 lies above -6.
  for (const Case& c : {Case{1, 0, {255, 0, 0, 255}}, Case{0, 1, {0, 0, 255, 255}}, Case{-5, -6, {255, 0, 0, 255}}}) {
    SCOPED_TRACE("red " + std::to_string(c.redOrder) + ", blue " + std::to_string(c.blueOrder));
    SpriteRenderer& red = addSprite("Red", {0, 0, 0}, 40, {1, 0, 0, 1}, c.redOrder);
    SpriteRenderer& blue = addSprite("Blue", {10, 0, 0}, 40, {0, 0, 1, 1}, c.blueOrder);
    Image image = draw();
    // Red spans x from -20 to 20 and blue from -10 to 30, so x = 5 lies in both.
    EXPECT_TRUE(near(pixelAtWorld(image, 5, 0), c.expected)) << describe(pixelAtWorld(image, 5, 0));
    world->destroy(red.gameObject());
    world->destroy(blue.gameObject());
    // Without removing the pair and running a frame, this case's sprites would still overlap the
    // next one's.
    world->frame(1.0 / 60);
  }
}

TEST_F(SpriteScene, MaskHidesWhatIsOutsideIt) {
  GameObject& window = world->createObject("Window");
  window.transform().setPosition({-20, 0, 0});
  window.addComponent<SpriteMask>()->sprite = whiteSquare(40);
  SpriteRenderer& inside = addSprite("Inside only", {0, 0, 0}, 100, {0, 1, 0, 1});
  inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  SpriteRenderer& outside = addSprite("Outside only", {0, 40, 0}, 40, {1, 1, 0, 1});
  outside.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;

  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, -20, 0), {0, 255, 0, 255})) << "inside the mask";
  // The mask covers x from -40 to 0, while the green sprite reaches 50. At x = 30 the mask alone
  // can be what hides it.
  EXPECT_TRUE(near(pixelAtWorld(image, 30, 0), {0, 0, 0, 255})) << "outside the mask: hidden";
  EXPECT_TRUE(near(pixelAtWorld(image, 0, 40), {255, 255, 0, 255})) << "visible outside the mask";
}

TEST_F(SpriteScene, DisabledSpriteDrawsNothingAndComesBackWhenEnabled) {
  SpriteRenderer& s = addSprite("Blinking", {0, 0, 0}, 30, {1, 1, 1, 1});
  s.setEnabled(false);
  EXPECT_TRUE(near(pixelAtWorld(draw(), 0, 0), {0, 0, 0, 255}));
  s.setEnabled(true);
  EXPECT_TRUE(near(pixelAtWorld(draw(), 0, 0), {255, 255, 255, 255}));
}

TEST_F(SpriteScene, JellyWobbleSquashesTheDrawnSpriteButNotTheObject) {
  SpriteRenderer& s = addSprite("Jelly", {0, 0, 0}, 60, {1, 1, 1, 1});
  JellyWobble& jelly = *s.gameObject().addComponent<JellyWobble>();
  jelly.speed = 2;
  jelly.heat = 4;
  // A quarter wobble in: widest across, flattest up and down.
  const double quarter = 1.0 / (4 * 2.5 * jelly.speed);
  const Vec2 squash = jelly.squashAt(quarter);
  // The pixel checks depend on this: 30 units of half width times 1.2 is 36, past the probe at 34.
  // The probe at y = 26 needs the height to shrink below 26 / 30, about 0.87.
  ASSERT_GT(squash.x, 1.2f);
  world->frame(1.0 / 60);  // the first frame is at time zero
  world->frame(quarter);
  ASSERT_NEAR(Time::time(), quarter, 1e-6);
  Image image = draw();
  EXPECT_TRUE(near(pixelAtWorld(image, 34, 0), {255, 255, 255, 255})) << "wider than its 60 pixels";
  EXPECT_TRUE(near(pixelAtWorld(image, 0, 26), {0, 0, 0, 255})) << "flatter than its 60 pixels";
  // The wobble changes what is drawn and leaves the transform alone, so code reading the scale
  // still sees 1.
  EXPECT_EQ(s.transform().localScale().x, 1.0f);
}

// The component is made on its own, without a world, since the amplitude needs just speed and heat
// here. The cases pin zero at no heat, growth in each factor with the other held, and an upper
// bound.
TEST(JellyWobble, WobbleGrowsWithSpeedAndHeatAndStopsCold) {
  struct Case {
    float speed, heat;
  };
  auto amplitude = [](Case c) {
    JellyWobble j;
    j.speed = c.speed;
    j.heat = c.heat;
    return j.amplitude();
  };
  EXPECT_EQ(amplitude({1, 0}), 0.0f);
  EXPECT_LT(amplitude({1, 1}), amplitude({1, 2}));
  EXPECT_LT(amplitude({1, 2}), amplitude({2, 2}));
  EXPECT_LE(amplitude({100, 100}), 0.35f) << "a very hot jelly still reads as a jelly";
}

}  // namespace platform::testing
