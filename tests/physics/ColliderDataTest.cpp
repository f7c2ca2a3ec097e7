// Colliders and bodies from scene data: good values load, bad ones are load errors naming the object.

#include <nlohmann/json.hpp>

#include "../support/PhysicsWorldTest.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;
using nlohmann::json;

namespace {

using ColliderDataTest = PhysicsWorldTest;

// Scene data for one object with one component, so an error in that component is reported under
// /components/0.
json objectWith(const json& component) {
  return json::array({{{"name", "Bowl"}, {"transform", {{"position", {0, 0, 5}}}}, {"components", {component}}}});
}

TEST_F(ColliderDataTest, BadShapesAreLoadErrorsNamingTheObjectAndTheField) {
  struct Case {
    const char* what;
    json component;
    // Path of the bad value inside the component; the message must hold it joined on, for example
    // as /components/0/radius.
    const char* field;
  };
  const Case cases[] = {
      {"a flat box", {{"type", "BoxCollider"}, {"size", {1, 0, 1}}}, "/size"},
      {"a box turned inside out", {{"type", "BoxCollider"}, {"size", {1, -2, 1}}}, "/size"},
      {"a sphere without a radius", {{"type", "SphereCollider"}, {"radius", 0}}, "/radius"},
      {"a mesh without triangles", {{"type", "MeshCollider"}, {"mesh", {{"positions", {{0, 0, 0}, {1, 0, 0}}}}}},
       "/mesh"},
      {"a mesh pointing past its vertices",
       {{"type", "MeshCollider"}, {"mesh", {{"positions", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {"indices", {0, 1, 3}}}}},
       "/mesh"},
      {"a mesh nobody knows", {{"type", "MeshCollider"}, {"mesh", "NoSuchMesh"}}, "/mesh"},
      {"a body without mass", {{"type", "Rigidbody"}, {"mass", 0}}, "/mass"},
      {"negative friction", {{"type", "BoxCollider"}, {"friction", -1}}, "/friction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      SceneLoader::createDormant(world(), objectWith(c.component), "scenes/Kitchen.json");
      // Reached only when nothing was thrown, that is, when the bad data was accepted.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("scenes/Kitchen.json"), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("/components/0") + c.field), std::string::npos) << message;
      EXPECT_NE(message.find("\"Bowl\""), std::string::npos) << message;
    }
  }
  // The cases share one world, and each object would stand at z = 5 on this ray, so a collider
  // left behind by a failed load could be hit.
  runSteps(1);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));  // nothing of the bad objects stayed behind
}

TEST_F(ColliderDataTest, ShapesFromDataCollide) {
  // The triangle's vertices are relative to its object at z = 5 and surround x = 0, y = 0, so the
  // first ray hits at distance 5. The ball's near side is at 5 - 0.25 = 4.75, and being a trigger
  // does not hide it from a default ray cast.
  json scene = json::array({
      {{"name", "Bowl"},
       {"transform", {{"position", {0, 0, 5}}}},
       {"components",
        {{{"type", "MeshCollider"},
          {"mesh", {{"positions", {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}}, {"indices", {0, 1, 2}}}}}}}},
      {{"name", "Ball"},
       {"transform", {{"position", {3, 0, 5}}}},
       {"components",
        {{{"type", "SphereCollider"}, {"radius", 0.25}, {"isTrigger", true}},
         {{"type", "Rigidbody"}, {"mass", 2}, {"useGravity", false}, {"velocity", {0, 1, 0}}}}}},
  });
  auto objects = SceneLoader::createDormant(world(), scene, "scenes/Kitchen.json");
  world().bringToLife(objects);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Bowl");
  EXPECT_NEAR(hit.distance, 5, 1e-3);
  // Cast before any time runs: the ball rises by 1 in the second simulated below, which would
  // carry its radius of 0.25 clear of this ray.
  ASSERT_TRUE(Physics::raycast({3, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3);
  // Objects come back in the order of the data, so index 1 is the ball.
  Rigidbody* rb = objects[1]->getComponent<Rigidbody>();
  EXPECT_EQ(rb->mass(), 2);
  runSeconds(1);
  EXPECT_NEAR(objects[1]->transform().position().y, 1, 1e-3);  // its starting velocity, and no gravity
}

TEST_F(ColliderDataTest, AMeshGivenInCodeMustHaveTriangles) {
  GameObject& o = world().createObject("Bowl");
  MeshCollider& mc = *o.addComponent<MeshCollider>();
  EXPECT_EQ(warnings.size(), 1u);  // no mesh yet: it collides with nothing
  auto empty = std::make_shared<MeshData>();
  EXPECT_FALSE(mc.setMesh(empty));
  EXPECT_EQ(errors.size(), 1u);
  auto quad = std::make_shared<MeshData>();
  quad->positions = {{-1, -1, 4}, {1, -1, 4}, {1, 1, 4}, {-1, 1, 4}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  EXPECT_TRUE(mc.setMesh(quad));
  RaycastHit hit;
  // With x = y the ray meets the quad exactly on the diagonal that its two triangles share, so a
  // gap between them would show. No step runs after setMesh, so the new mesh must count at once.
  ASSERT_TRUE(Physics::raycast({0.5f, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3);
}

TEST_F(ColliderDataTest, BadSizesGivenInCodeAreRefusedAndTheOldOnesKept) {
  GameObject& o = box("Crate", {0, 0, 5}, {2, 2, 2});
  o.getComponent<BoxCollider>()->setSize({2, 0, 2});
  // The error count runs on through the test: the first refusal makes it 1, the second 2.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(o.getComponent<BoxCollider>()->size(), (Vec3{2, 2, 2}));
  GameObject& s = sphere("Ball", {5, 0, 5});
  s.getComponent<SphereCollider>()->setRadius(-1);
  EXPECT_EQ(errors.size(), 2u);
  // The sphere was made without giving a radius, so 0.5 is the helper's default.
  EXPECT_EQ(s.getComponent<SphereCollider>()->radius(), 0.5f);
}

}  // namespace
