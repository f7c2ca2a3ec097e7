// Cameras: which one is the main camera, and screen/world conversions that undo each other.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "../support/ExpectNear.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own world. Time and Input
// are reached through static calls and do not belong to that world, so the constructor resets them
// separately.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Time::reset();
    Input::reset();
  }
  // The tag is set before the component is added, so the camera is already tagged when it comes to
  // life. The object owns the camera, so the reference is good only until that object is
  // destroyed.
  Camera& camera(const std::string& name, const std::string& tag = "MainCamera") {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    return *o.addComponent<Camera>();
  }
  World world;
};

using testing_support::expectNear;

// Each step takes away or changes one thing and asks again, which shows that the answer follows
// the present state of the cameras and is not fixed when they are made.
TEST_F(CameraTest, TheMainCameraIsTheFirstLiveOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& overlay = camera("Overlay", "Untagged");
  Camera& first = camera("First");
  Camera& second = camera("Second");
  EXPECT_EQ(Camera::main(), &first);
  // A camera can drop out by its own enabled flag or through its inactive object, so each way is
  // tried on a different camera.
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The overlay was made before the other two but passed over for its tag; retagging it is enough
  // to make it the main camera.
  overlay.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &overlay);
  world.destroy(overlay.gameObject());
  // Destruction is carried out as the frame runs, so the lookup is repeated only after one.
  world.frame(1.0 / 60);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenAndWorldConversionsUndoEachOther) {
  struct Pose {
    Vec3 position;
    Vec3 euler;
  };
  // Looking straight ahead, turned about all three axes, and facing backwards.
  const Pose poses[] = {{{0, 0, -10}, {0, 0, 0}}, {{3, 7, -2}, {20, -35, 10}}, {{-4, 1, 6}, {0, 180, 0}}};
  const Vec2 screens[] = {{1280, 720}, {720, 1280}, {1000, 1000}, {2048, 1536}};
  const Vec3 worldPoints[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 3, 12}};
  for (bool ortho : {false, true})
    for (const Pose& pose : poses)
      for (Vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << (ortho ? "orthographic" : "perspective") << " at " << pose.position.x
                                        << "," << pose.position.y << " on " << screen.x << "x" << screen.y);
        Input::setScreenSize(screen);
        Camera& cam = camera("Cam");
        cam.setOrthographic(ortho);
        cam.setOrthographicSize(4);
        cam.setFieldOfView(50);
        cam.transform().setPosition(pose.position);
        cam.transform().setEulerAngles(pose.euler);
        for (Vec3 w : worldPoints) {
          Vec3 s = cam.worldToScreenPoint(w);
          // The third pose stands at z 6 facing backwards, so the world point at z 12 has depth -6
          // and is skipped in perspective. The orthographic view still has to convert it both
          // ways.
          if (!ortho && s.z <= 0) continue;  // behind a perspective camera there is nothing to see
          // The allowed error grows with the distance from the origin, as float rounding does:
          // (-4, 3, 12) has length 13, which allows 2e-4 × 14 = 0.0028.
          expectNear(cam.screenToWorldPoint(s), w, 2e-4f * (1 + w.length()));
        }
        // The other direction starts from two opposite corners and an inner point, at depths 1, 7
        // and 25, all in front of the camera so that perspective can take them too.
        for (Vec3 s : {Vec3{0, 0, 1}, Vec3{screen.x, screen.y, 7}, Vec3{screen.x * 0.3f, screen.y * 0.8f, 25}}) {
          Vec3 w = cam.screenToWorldPoint(s);
          expectNear(cam.worldToScreenPoint(w), s, 2e-3f * (1 + s.z));
        }
        // Each combination gets a new camera; the frame lets the old one go before the next is
        // made.
        world.destroy(cam.gameObject());
        world.frame(1.0 / 60);
      }
}

TEST_F(CameraTest, TheScreenShowsWhatTheCameraFrames) {
  Input::setScreenSize({1600, 900});
  Camera& cam = camera("Cam");
  cam.transform().setPosition({0, 0, -10});
  cam.setOrthographic(true);
  cam.setOrthographicSize(5);
  // The top right corner of an orthographic view: size up, size × aspect across, on any plane.
  expectNear(cam.screenToWorldPoint({1600, 900, 10}), {5 * 16.0f / 9, 5, 0}, 1e-4f);
  // Screen (0, 0) is the bottom left corner, and depth 0 is the camera's own plane, here z -10.
  expectNear(cam.screenToWorldPoint({0, 0, 0}), {-5 * 16.0f / 9, -5, -10}, 1e-4f);
  EXPECT_NEAR(cam.aspect(), 16.0f / 9, 1e-6f);
  Input::setScreenSize({900, 1600});  // turned to portrait: the aspect follows
  EXPECT_NEAR(cam.aspect(), 9.0f / 16, 1e-6f);

  cam.setOrthographic(false);
  cam.setFieldOfView(90);
  Input::setScreenSize({1000, 1000});
  // At depth 0 a perspective camera's point is its own position; at depth d the top edge is d up.
  expectNear(cam.screenToWorldPoint({300, 800, 0}), {0, 0, -10}, 1e-5f);
  // With a 90 degree field of view the half height at depth d is d × tan 45° = d, so depth 4 gives
  // y 4 and z -10 + 4 = -6.
  expectNear(cam.screenToWorldPoint({500, 1000, 4}), {0, 4, -6}, 1e-4f);
  // The world origin lies on the camera's axis, so it lands in the middle of the screen, and z
  // carries its distance of 10.
  Vec3 s = cam.worldToScreenPoint({0, 0, 0});
  expectNear(s, {500, 500, 10}, 1e-3f);
}

TEST_F(CameraTest, AFittedViewKeepsItsFramedWidthOnNarrowScreensAndItsHeightOnWideOnes) {
  struct Case {
    Vec2 screen;
    float halfHeight;  // of what the screen shows, at 10 in front, for a framing 5 high and 16:9
  };
  const float wide = 16.0f / 9;
  // The framed half width is 5 × 16/9 = 8.89. A 4:3 screen keeps it by showing 8.89 / (4/3) = 6.67
  // up, and a 9:16 one by showing 8.89 × 16/9 = 15.8. Screens at least as wide as the framing keep
  // the height of 5.
  const Case cases[] = {{{1024, 768}, 5 * wide / (4.0f / 3)}, {{1280, 720}, 5}, {{1680, 720}, 5}, {{720, 1280}, 5 * wide * wide}};
  for (bool ortho : {false, true}) {
    Camera& cam = camera("Cam");
    cam.transform().setPosition({0, 0, -10});
    cam.setOrthographic(ortho);
    cam.setOrthographicSize(5);
    // The tangent of the half angle is 0.5, so the perspective view is 10 × 0.5 = 5 half high at
    // depth 10, the same as the orthographic size. One table then serves both kinds.
    cam.setFieldOfView(2 * std::atan(0.5f) / kDeg2Rad);  // 5 half high at 10 in front
    cam.setFitAspect(wide);
    for (const Case& k : cases) {  // one camera through every shape: a resize refits at once
      SCOPED_TRACE(testing::Message() << (ortho ? "orthographic" : "perspective") << " on " << k.screen.x << "x" << k.screen.y);
      Input::setScreenSize(k.screen);
      const float aspect = k.screen.x / k.screen.y;
      expectNear(cam.screenToWorldPoint({k.screen.x, k.screen.y, 10}), {k.halfHeight * aspect, k.halfHeight, 0}, 1e-3f);
      expectNear(cam.worldToScreenPoint({0, 0, 0}), {k.screen.x / 2, k.screen.y / 2, 10}, 1e-2f);
      EXPECT_NEAR(cam.fieldOfView(), 2 * std::atan(0.5f) / kDeg2Rad, 1e-4f) << "the framing itself stays";
      EXPECT_FLOAT_EQ(cam.orthographicSize(), 5);
    }
    world.destroy(cam.gameObject());
    world.frame(1.0 / 60);
  }
}

TEST_F(CameraTest, ARayThroughAScreenPointStartsOnTheNearPlaneAndPassesTheWorldPoint) {
  Input::setScreenSize({1280, 720});
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera& cam = camera("Cam");
    cam.setOrthographic(ortho);
    cam.transform().setPosition({1, 2, -8});
    cam.transform().setEulerAngles({10, 25, 0});
    Vec2 pixel{900, 200};
    Ray ray = cam.screenPointToRay(pixel);
    // The same pixel at the near plane's depth must give the ray's origin.
    expectNear(ray.origin, cam.screenToWorldPoint({pixel.x, pixel.y, cam.nearClipPlane()}), 1e-4f);
    Vec3 far = cam.screenToWorldPoint({pixel.x, pixel.y, 30});
    Vec3 along = far - ray.origin;
    // A cross product near zero shows only that the two lie on one line; the dot product below
    // rules out a ray pointing backwards.
    EXPECT_NEAR(cross(along.normalized(), ray.direction).length(), 0, 1e-4f);
    EXPECT_GT(dot(along, ray.direction), 0);
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5f);
    world.destroy(cam.gameObject());
    world.frame(1.0 / 60);
  }
}

TEST_F(CameraTest, AMainCameraFromSceneDataFramesAsConfigured) {
  nlohmann::json scene = nlohmann::json::array(
      {{{"name", "Main Camera"},
        {"tag", "MainCamera"},
        {"transform", {{"position", {0, 1, -10}}}},
        {"components",
         {{{"type", "Camera"}, {"orthographic", true}, {"orthographicSize", 3}, {"clearFlags", "Depth"},
           {"backgroundColor", "#336699"}, {"depth", 2}}}}}});
  // Loading has two steps: the objects are built dormant, then brought to life together.
  world.bringToLife(SceneLoader::createDormant(world, scene, "scenes/Test.json"));
  Input::setScreenSize({800, 600});
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // The top middle of the screen is one size above the camera: 1 + 3 = 4, and depth 10 from z -10
  // gives z 0.
  expectNear(cam->screenToWorldPoint({400, 600, 10}), {0, 4, 0}, 1e-5f);
  EXPECT_EQ(cam->clearFlags(), CameraClear::Depth);
  EXPECT_EQ(cam->depth(), 2);
  EXPECT_NEAR(cam->backgroundColor().b, 0x99 / 255.0f, 1e-6f);

  // Only the field of view differs from the scene that loaded above, so it alone can be the cause
  // of the error.
  nlohmann::json bad = scene;
  bad[0]["components"][0]["fieldOfView"] = 200;
  EXPECT_THROW(SceneLoader::createDormant(world, bad, "scenes/Test.json"), LoadError);
}

}  // namespace
