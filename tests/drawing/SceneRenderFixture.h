#pragma once
// Scenes built from components in a fresh world, drawn by the render system into the tests'
// shared off-screen device (128 x 128). The camera is orthographic at z = -10 with one world
// unit per pixel and (0, 0) in the middle of the picture.

#include <memory>

#include "../gpu/RenderFixture.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace platform::testing {

class SceneRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OffscreenRenderer& r = offscreenRenderer();
    ASSERT_TRUE(r.status.ok) << "cannot render off screen on this machine: " << r.status.message;
    Time::reset();
    Input::reset();
    Input::setScreenSize({kTargetSize, kTargetSize});
    // The device is shared by every test; meshes of earlier tests (at addresses a new mesh may
    // reuse) must not be taken for this test's.
    device().releaseAllMeshes();
    world = std::make_unique<World>();
    GameObject& cam = world->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = cam.addComponent<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(kTargetSize * 0.5f);
    camera->setBackgroundColor({0, 0, 0, 1});
    errorsBefore_ = gl::errorCount();
  }
  void TearDown() override {
    world.reset();
    EXPECT_EQ(gl::errorCount(), errorsBefore_) << "GL reported errors (see the log)";
  }

  RenderDevice& device() { return offscreenRenderer().device; }
  RenderSystem& renderSystem() { return *world->system<RenderSystem>(); }

  Image draw() {
    renderSystem().drawWith(device());
    Image image;
    EXPECT_TRUE(device().readPixels(image));
    return image;
  }

  // A plain white square sprite, `pixels` world units (= pixels here) wide.
  static SpriteRef whiteSquare(float pixels) {
    return std::make_shared<const Sprite>(Sprite{"square", SLIME_SOURCE_DIR "/assets/sprites/square.svg", 100.0f / pixels});
  }
  static SpriteRef whiteCircle(float pixels) {
    return std::make_shared<const Sprite>(Sprite{"circle", SLIME_SOURCE_DIR "/assets/sprites/circle.svg", 100.0f / pixels});
  }

  SpriteRenderer& addSprite(const std::string& name, Vec3 at, float pixels, Color color, int order = 0) {
    GameObject& o = world->createObject(name);
    o.transform().setPosition(at);
    auto& s = *o.addComponent<SpriteRenderer>();
    s.sprite = whiteSquare(pixels);
    s.color = color;
    s.order = order;
    return s;
  }

  std::unique_ptr<World> world;
  Camera* camera = nullptr;

 private:
  uint64_t errorsBefore_ = 0;
};

}  // namespace platform::testing
