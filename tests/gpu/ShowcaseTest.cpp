// A small scene of the kind the game shows (a bowl, a glossy slime, stickers, sparkles, UI),
// saved to build/screenshots/ so the look can be judged by eye. The checks only make sure the
// main pieces landed.

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/mesh/BlendShapes.h"
#include "platform/mesh/Bowl.h"
#include "platform/mesh/UvSphere.h"

namespace platform::testing {
namespace {

constexpr int kWidth = 960, kHeight = 540;

const char* const kStarSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<path d="M50 8 L61 38 L93 38 L67 57 L77 89 L50 70 L23 89 L33 57 L7 38 L39 38 Z"
 fill="#ffd84a" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/></svg>)";

const char* const kHeartSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<path d="M50 88 C20 66 6 50 6 32 C6 18 17 8 30 8 C39 8 46 13 50 20 C54 13 61 8 70 8 C83 8 94 18 94 32
 C94 50 80 66 50 88 Z" fill="#ff6fa8" stroke="#ffffff" stroke-width="6"/></svg>)";

const char* const kButtonSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 80">
<rect x="4" y="4" width="192" height="72" rx="36" fill="#7ad86b" stroke="#ffffff" stroke-width="6"/></svg>)";

const char* const kRingSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<circle cx="50" cy="50" r="40" fill="none" stroke="#ffffff" stroke-width="16"/></svg>)";

// Puts the text in the build folder because loadSvg takes a path. The stream is a temporary that
// closes at the end of its statement, so the file is complete before the path is returned.
std::string writeFile(const std::string& name, const char* text) {
  const std::string path = std::string(SLIME_BINARY_DIR) + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// A four-pointed twinkle, white, for tinting per particle.
Image sparkle(int size) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the middle, 0 to 1. Taking it without its sign makes
      // the four quarters mirror images; with size 64, columns 0 and 63 both give 0.984.
      const float dx = std::fabs((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1);
      const float dy = std::fabs((static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1);
      // The square roots bend the outline inwards between the points. Along an axis the value is
      // still about 0.35 at the picture's edge, while on the diagonal it reaches 0 where dx = dy =
      // 0.46.
      const float star = std::max(0.0f, 1 - std::sqrt(dx) - std::sqrt(dy) + 0.35f);
      const float glow = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy)) * 0.5f;
      // The sum is capped at 1 before scaling, so the alpha cannot overflow its byte. The shape is
      // in the alpha alone, which leaves the colour to the tint.
      image.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::min(1.0f, star * 1.6f + glow * glow) * 255)});
    }
  return image;
}

Image verticalGradient(Color top, Color bottom) {
  Image image(4, 64);
  // Dividing by 63, the last row's index, makes row 0 exactly the top colour and row 63 exactly
  // the bottom one.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, toRgba8(lerp(top, bottom, static_cast<float>(y) / 63.0f)));
  return image;
}

// Enlarges the shared device for the duration of a test and owns what the draw list refers to.
// Mesh items hold pointers, and blend weights and particles are viewed rather than owned, so these
// live in members that outlast buildScene. pixelAtWorld and pixelAtScreen assume kTargetSize, so
// tests here read pixels by column and row.
class Showcase : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(device().resize(kWidth, kHeight).ok);
  }
  // The device outlives the test, so textures and meshes are handed back here, the bowl also when
  // the test never drew it. The old size must return because other tests compute pixel positions
  // from kTargetSize. The base class goes last so that its GL error check also covers this
  // cleanup.
  void TearDown() override {
    for (TextureId t : textures_) device().textures().release(t);
    device().releaseMesh(&slime_);
    device().releaseMesh(&bowl_);
    EXPECT_TRUE(device().resize(kTargetSize, kTargetSize).ok);
    RenderTest::TearDown();
  }

  // Returns the id it records, so a texture can be created, registered for release and assigned in
  // one expression.
  TextureId keep(TextureId t) {
    textures_.push_back(t);
    return t;
  }

  // Appends to the pass, the UI list and sparkles_ without clearing them, so call it once per
  // test; a second call would double the scene.
  void buildScene() {
    CameraView& camera = pass().camera;
    camera.projection = Mat4::perspective(40, static_cast<float>(kWidth) / kHeight, 0.1f, 100);
    // The view matrix is the inverse of the camera's own placement: it takes world positions into
    // the camera's space.
    camera.view = Mat4::trs({0, 2.2f, -7.5f}, Quat::euler(14, 0, 0), {1, 1, 1}).inverse();
    camera.clearColor = {1.0f, 0.9f, 0.95f, 1};
    camera.bloom = {true, 0.88f, 0.8f, 1.2f};
    frame.light.direction = {0.4f, -0.8f, 0.6f};

    SpriteItem backdrop;
    backdrop.texture = keep(device().textures().create(verticalGradient({0.72f, 0.88f, 1.0f, 1}, {1.0f, 0.85f, 0.93f, 1})));
    backdrop.world = Mat4::translation({0, 0.5f, 12});
    backdrop.size = {34, 22};
    backdrop.sortingLayer = -10;
    pass().sprites.push_back(backdrop);

    const TextureId star = keep(device().textures().loadSvg(writeFile("showcase_star.svg", kStarSvg), 128, 128));
    const TextureId heart = keep(device().textures().loadSvg(writeFile("showcase_heart.svg", kHeartSvg), 128, 128));
    const struct {
      TextureId texture;
      Vec3 at;
      float size, angle;
    } stickers[] = {{star, {-3.6f, 3.3f, 4}, 1.3f, -12}, {heart, {3.5f, 3.0f, 4}, 1.2f, 10},
                    {star, {4.6f, 0.9f, 3}, 0.8f, 20},   {heart, {-4.7f, 1.0f, 3}, 0.9f, -18},
                    {star, {0.3f, 4.2f, 6}, 0.7f, 5}};
    for (const auto& s : stickers) {
      SpriteItem sprite;
      sprite.texture = s.texture;
      sprite.world = Mat4::trs(s.at, Quat::euler(0, 0, s.angle), {1, 1, 1});
      sprite.size = {s.size, s.size};
      sprite.sortingLayer = -5;
      pass().sprites.push_back(sprite);
    }

    bowl_ = makeBowl({1.9f, 1.0f, 0.12f, 64, 14, 8});
    MeshItem bowl;
    bowl.mesh = &bowl_;
    bowl.world = Mat4::translation({0, 0.55f, 0});
    bowl.material.color = {0.62f, 0.8f, 1.0f, 1};
    pass().meshes.push_back(bowl);

    slime_ = makeUvSphere({1.0f, 64, 32});
    // The order of these calls sets the order of the weights: weights_[0] drives Squash,
    // weights_[1] Wobble. Squash at 25 applies a quarter of its offset, so x and z grow by 6.25%
    // and y shrinks by 8.75%.
    addBlendShape(slime_, "Squash", [](Vec3 p, Vec3, Vec2) { return Vec3{p.x * 0.25f, -p.y * 0.35f, p.z * 0.25f}; });
    addBlendShape(slime_, "Wobble", [](Vec3 p, Vec3 n, Vec2) { return n * (0.08f * std::sin(p.x * 6) * std::cos(p.z * 5)); });
    MeshItem slime;
    slime.mesh = &slime_;
    slime.world = Mat4::trs({0, 0.95f, 0}, Quat::euler(0, 20, 0), {1.3f, 1.1f, 1.3f});
    slime.material.shading = ShadingKind::Slime;
    slime.material.transparent = true;
    slime.material.color = {0.35f, 0.85f, 0.95f, 0.82f};
    slime.blendWeights = weights_;
    slime.instanceKey = 1001;
    pass().meshes.push_back(slime);

    // Scatters the sparkles by wrapped multiples of the index instead of random numbers, so each
    // run gives the same picture. Radii lie in 1.6 to 2.5 and heights in 0.6 to 3.2. For i = 3 the
    // radius is 1.6 + 0.9 * 0.11 = 1.70, the height 0.6 + 2.6 * 0.854 = 2.82 and the colour
    // yellow.
    for (int i = 0; i < 90; ++i) {
      const float a = static_cast<float>(i) * 2.39996f, r = 1.6f + 0.9f * std::fmod(static_cast<float>(i) * 0.37f, 1.0f);
      const float y = 0.6f + 2.6f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
      const Color c = i % 3 == 0 ? Color{1, 0.85f, 0.2f, 1} : (i % 3 == 1 ? Color{1, 0.45f, 0.75f, 1} : Color{1, 1, 1, 1});
      sparkles_.push_back({{r * std::cos(a), y, r * std::sin(a) * 0.6f}, 0.14f + 0.16f * std::fmod(static_cast<float>(i) * 0.43f, 1.0f), c, 0});
    }
    ParticleBatch batch;
    // Taken only once sparkles_ is complete: a later push_back could move its storage and leave
    // the batch pointing at freed memory.
    batch.particles = sparkles_;
    batch.texture = keep(device().textures().create(sparkle(64)));
    // Sorts the batch nearer the camera than the slime at z = 0, so it is drawn after it; depth
    // still hides single sparkles behind the slime.
    batch.sortPosition = {0, 1.5f, -1};
    pass().particles.push_back(batch);

    UiText title;
    title.text = "Make your slime!";
    title.pixelSize = 56;
    title.color = {1, 1, 1, 1};
    title.transform = Mat4::translation({kWidth * 0.5f, kHeight - 60.0f, 0});
    title.size = {800, 80};
    UiText shadow = title;
    shadow.color = {0.85f, 0.35f, 0.6f, 0.8f};
    // UI y grows upwards, so this is 3 pixels right of and 4 below the title. The shadow is pushed
    // first so that the title covers it.
    shadow.transform = Mat4::translation({kWidth * 0.5f + 3, kHeight - 64.0f, 0});
    frame.ui.push_back(shadow);
    frame.ui.push_back(title);

    UiImage barBack;
    barBack.transform = Mat4::translation({kWidth * 0.5f, 50, 0});
    barBack.size = {420, 30};
    barBack.color = {1, 1, 1, 0.7f};
    UiImage bar = barBack;
    bar.color = {1.0f, 0.55f, 0.75f, 1};
    bar.filled = true;
    bar.fillAmount = 0.6f;
    frame.ui.push_back(barBack);
    frame.ui.push_back(bar);

    UiImage timer;
    timer.transform = Mat4::translation({kWidth - 70.0f, kHeight - 70.0f, 0});
    timer.size = {80, 80};
    timer.texture = keep(device().textures().loadSvg(writeFile("showcase_ring.svg", kRingSvg), 96, 96));
    timer.color = {1.0f, 0.85f, 0.3f, 1};
    timer.filled = true;
    timer.fillMethod = FillMethod::Radial360;
    timer.fillOrigin = FillOrigin::Top;
    // A sweep of 0.7 * 360 = 252 degrees, starting at the top.
    timer.fillAmount = 0.7f;
    frame.ui.push_back(timer);

    UiImage button;
    // The drawing, its 240x96 raster and the 200x80 button all have the ratio 5:2, so the rounded
    // ends are not stretched.
    button.texture = keep(device().textures().loadSvg(writeFile("showcase_button.svg", kButtonSvg), 240, 96));
    button.transform = Mat4::translation({130, 70, 0});
    button.size = {200, 80};
    frame.ui.push_back(button);
    UiText label;
    label.text = "Play";
    label.pixelSize = 34;
    label.color = {1, 1, 1, 1};
    label.transform = button.transform;
    label.size = button.size;
    frame.ui.push_back(label);
  }

  MeshData slime_, bowl_;
  // In percent: 100 applies a shape's full offset.
  float weights_[2] = {25, 60};
  std::vector<ParticleInstance> sparkles_;
  std::vector<TextureId> textures_;
};

TEST_F(Showcase, SavesAPictureOfATypicalScene) {
  buildScene();
  Image image = draw();
  ASSERT_EQ(image.width(), kWidth);
  const std::filesystem::path folder = std::filesystem::path(SLIME_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(image.writePng((folder / "showcase.png").string()).ok);

  // The slime sits in the middle: cyan-ish (more blue and green than red).
  const Rgba8 slime = image.pixel(kWidth / 2 + 60, kHeight / 2 + 20);
  EXPECT_GT(slime.g, slime.r) << describe(slime);
  EXPECT_GT(slime.b, slime.r) << describe(slime);
  // The title is white on a light backdrop; the pink drop shadow must be there below it.
  int shadowPixels = 0;
  // The title's box is 80 high and centred 60 below the top edge, which gives rows 20 to 99. Over
  // the gradient's top colour the shadow blends to about (210, 116, 173) and passes the test
  // below; white letters and bare backdrop fail it on green.
  for (int y = 20; y < 100; ++y)
    for (int x = 200; x < 760; ++x) {
      const Rgba8 p = image.pixel(x, y);
      shadowPixels += (p.r > 180 && p.g < 150 && p.b > 100) ? 1 : 0;
    }
  EXPECT_GT(shadowPixels, 100);
}

// The same scene without and with bloom, left and right in one picture: what the glow adds is
// judged by eye there. Glow only ever adds light.
TEST_F(Showcase, SavesBloomOffAndOnSideBySide) {
  buildScene();
  // Only this switch changes between the two draws, so a difference between the pictures comes
  // from the bloom.
  pass().camera.bloom.enabled = false;
  const Image off = draw();
  pass().camera.bloom.enabled = true;
  const Image on = draw();
  Image both(kWidth * 2, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      both.setPixel(x, y, off.pixel(x, y));
      both.setPixel(kWidth + x, y, on.pixel(x, y));
    }
  const std::filesystem::path folder = std::filesystem::path(SLIME_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(both.writePng((folder / "bloom-off-on.png").string()).ok);

  int brighter = 0, darker = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgba8 a = off.pixel(x, y), b = on.pixel(x, y);
      // A pixel counts once if one of its channels gains more than 8. The darker count has no such
      // margin: losing a single step in one channel fails the test.
      brighter += (b.r > a.r + 8 || b.g > a.g + 8 || b.b > a.b + 8) ? 1 : 0;
      darker += (b.r < a.r || b.g < a.g || b.b < a.b) ? 1 : 0;
    }
  // 960 * 540 / 200 = 2592 pixels, half a percent of the picture.
  EXPECT_GT(brighter, kWidth * kHeight / 200) << "the glow shows around the bright parts";
  EXPECT_EQ(darker, 0) << "glow only adds light";
}

// Three slimes over a checkerboard: judges colour, gloss and how much shows through.
TEST_F(Showcase, SlimesOverACheckerboardShowWhatIsBehindThem) {
  CameraView& camera = pass().camera;
  camera.projection = Mat4::perspective(35, static_cast<float>(kWidth) / kHeight, 0.1f, 100);
  camera.view = Mat4::trs({0, 0.6f, -7}, Quat::euler(5, 0, 0), {1, 1, 1}).inverse();
  camera.bloom = {true, 0.9f, 0.7f, 1.0f};
  frame.light.direction = {0.4f, -0.8f, 0.6f};

  // 16 by 8 checks of 32 pixels; on the 16 by 8 board each is one world unit wide.
  Image checks(512, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x)
      checks.setPixel(x, y, (x / 32 + y / 32) % 2 ? Rgba8{255, 246, 230, 255} : Rgba8{70, 60, 110, 255});
  SpriteItem board;
  board.texture = keep(device().textures().create(checks));
  board.world = Mat4::translation({0, 0.3f, 3});
  board.size = {16, 8};
  board.sortingLayer = -1;
  pass().sprites.push_back(board);

  slime_ = makeUvSphere({1.0f, 64, 32});
  addBlendShape(slime_, "Squash", [](Vec3 p, Vec3, Vec2) { return Vec3{p.x * 0.2f, -p.y * 0.3f, p.z * 0.2f}; });
  const Color colours[] = {{0.2f, 0.8f, 0.75f, 0.6f}, {0.95f, 0.4f, 0.75f, 0.6f}, {0.6f, 0.45f, 1.0f, 0.6f}};
  for (int i = 0; i < 3; ++i) {
    MeshItem slime;
    slime.mesh = &slime_;
    slime.world = Mat4::translation({(static_cast<float>(i) - 1) * 2.6f, 0, 0});
    slime.material.shading = ShadingKind::Slime;
    slime.material.transparent = true;
    slime.material.color = colours[i];
    // This mesh has only the Squash shape, so only the first of the two weights is passed.
    slime.blendWeights = std::span(weights_).first(1);
    // The three slimes share one mesh, so each needs a key of its own for its deformed vertices.
    slime.instanceKey = 2000 + static_cast<uint64_t>(i);
    pass().meshes.push_back(slime);
  }
  Image image = draw();
  const std::filesystem::path folder = std::filesystem::path(SLIME_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(image.writePng((folder / "slimes.png").string()).ok);

  // Across the middle slime, dark and light checks behind must still differ in brightness.
  int darkest = 255, lightest = 0;
  // A check on the board is about 86 pixels wide from this camera, so 120 columns span more than
  // one. Green suits the comparison: the bare checks differ there by 246 - 60 = 186, of which more
  // than 25 must remain through the slime.
  for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x) {
    const int g = image.pixel(x, kHeight / 2 + 40).g;
    darkest = std::min(darkest, g);
    lightest = std::max(lightest, g);
  }
  EXPECT_GT(lightest - darkest, 25) << "the checkerboard does not show through";
}

}  // namespace
}  // namespace platform::testing
