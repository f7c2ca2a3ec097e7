/*
 * Loads small scenes whose objects name a mesh, and checks what their mesh filters then hold.
 * Filters that name the same mesh draw one shared copy until one is edited, and a mesh that cannot
 * be used makes the whole load fail with a message.
 */
#include <gtest/gtest.h>

#include "../../support/TestWorld.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

class Meshes : public WorldTest {};

TEST_F(Meshes, EditingAnObjectsMeshLeavesTheSharedMeshAlone) {
  auto scene = R"({"objects": [{"name": "A", "components": [{"type": "MeshFilter", "mesh": "Icosphere4"}]},
                               {"name": "B", "components": [{"type": "MeshFilter", "mesh": "Icosphere4"}]}]})";
  useScenes({{"S", scene}});
  std::string error;
  ASSERT_TRUE(SceneManager::loadNow(*world, "S", error)) << error;
  auto* a = world->find("A")->getComponent<MeshFilter>();
  auto* b = world->find("B")->getComponent<MeshFilter>();
  ASSERT_EQ(a->drawnMesh(), b->drawnMesh());  // one shared mesh until someone edits
  EXPECT_EQ(a->drawnMesh()->vertexCount(), 2562u);
  // A copy of the value, read through drawnMesh(), which leaves the mesh shared.
  Vec3 before = b->drawnMesh()->positions[0];
  // Asking for mesh() is what gives A a mesh of its own; the write then lands in that one.
  a->mesh()->positions[0] = {9, 9, 9};
  EXPECT_NE(a->drawnMesh(), b->drawnMesh());
  EXPECT_EQ(b->drawnMesh()->positions[0], before);
  EXPECT_EQ(a->drawnMesh()->positions[0], (Vec3{9, 9, 9}));
}

TEST_F(Meshes, MissingOrBrokenMeshesAreLoadErrorsNamingThem) {
  // Index 5 points past the two positions, which is the fault the message has to speak of.
  assets.write("meshes/Flat.json", R"({"positions": [[0,0,0],[1,0,0]], "indices": [0, 1, 5]})");
  useScenes({{"Missing", R"({"objects": [{"name": "A", "components": [{"type": "MeshFilter", "mesh": "Nope"}]}]})"},
             {"Broken", R"({"objects": [{"name": "A", "components": [{"type": "MeshFilter", "mesh": "Flat"}]}]})"}});
  std::string error;
  EXPECT_FALSE(SceneManager::loadNow(*world, "Missing", error));
  EXPECT_NE(error.find("Nope"), std::string::npos) << error;
  EXPECT_FALSE(SceneManager::loadNow(*world, "Broken", error));
  EXPECT_NE(error.find("Flat"), std::string::npos) << error;
  EXPECT_NE(error.find("index"), std::string::npos) << error;
}

}  // namespace
