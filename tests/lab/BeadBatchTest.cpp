// The beads of the bowl drawn a few meshes at a time, in their own colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../support/PhysicsWorldTest.h"
#include "lab/BeadBatch.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

class BeadBatches : public PhysicsWorldTest {
 protected:
  BeadBatches() {
    pile = &world().createObject("pile");
    GameObject& o = world().createObject("batch");
    batch = o.addComponent<BeadBatch>();
    batch->beads = Ref<GameObject>(pile);
    std::string error;
    batch->material = MaterialLibrary::find("Lab/BeadBatch", error);
    beadMesh = MeshLibrary::find("LabBead", error);
  }
  GameObject& bead(int i, Color colour) {
    GameObject& b = world().createObject("bead" + std::to_string(i));
    b.transform().setParent(&pile->transform(), false);
    b.transform().setLocalPosition({0.3f * static_cast<float>(i), 0, 0});
    b.transform().setLocalScale({0.17f, 0.17f, 0.17f});
    b.addComponent<MeshFilter>()->setSharedMesh(beadMesh, "LabBead");
    Material m;
    m.color = colour;
    b.addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<const Material>(m));
    b.addComponent<Rigidbody>()->setUseGravity(false);
    return b;
  }
  const MeshData* chunkMesh(int k) {
    GameObject* c = world().find("batch " + std::to_string(k));
    return c ? c->getComponent<MeshFilter>()->drawnMesh() : nullptr;
  }

  GameObject* pile = nullptr;
  BeadBatch* batch = nullptr;
  SharedMesh beadMesh;
};

TEST_F(BeadBatches, ManyBeadsBecomeAFewWholeMeshesInTheirColoursAndTheirOwnDrawsStop) {
  const Color pink{1, 0.45f, 0.7f, 1};
  for (int i = 0; i < 60; ++i) bead(i, i == 59 ? pink : Color::white());
  runSteps(1);
  size_t triangles = 0;
  int chunks = 0;
  for (; const MeshData* m = chunkMesh(chunks); ++chunks) {
    EXPECT_LT(m->triangleCount(), 2048u) << "a bigger mesh gets coarser detail that breaks beads apart";
    triangles += m->triangleCount();
  }
  ASSERT_GT(chunks, 1);
  EXPECT_LT(chunks, 10);
  EXPECT_EQ(triangles, 60 * beadMesh->triangleCount()) << "every bead whole";
  const MeshData& last = *chunkMesh(chunks - 1);
  EXPECT_EQ(last.colors.back().g, pink.g);
  for (int i = 0; i < 60; ++i) EXPECT_FALSE(world().find("bead" + std::to_string(i))->getComponent<MeshRenderer>()->enabled());
}

TEST_F(BeadBatches, AMovedBeadMovesInTheBatchAndARestingPileIsLeftAlone) {
  GameObject& b = bead(0, Color::white());
  runSteps(1);
  b.getComponent<Rigidbody>()->setPosition({5, 0, 0});
  runSteps(1);
  float right = -1e9f;
  for (const Vec3& p : chunkMesh(0)->positions) right = std::max(right, p.x);
  EXPECT_NEAR(right, 5 + 0.085f, 0.01f);

  b.getComponent<Rigidbody>()->sleep();
  runSteps(1);
  const uint64_t version = chunkMesh(0)->version;
  runSteps(5);
  EXPECT_EQ(chunkMesh(0)->version, version) << "made again although nothing moved";

  batch->setEnabled(false);
  EXPECT_TRUE(b.getComponent<MeshRenderer>()->enabled()) << "without the batch the bead draws itself";
}

// The depth test then drops most of a deep pile before it is shaded: the beads nearest the
// eye come first, whichever way the camera looks.
TEST_F(BeadBatches, TheBeadsNearestTheCameraAreDrawnFirst) {
  const Color nearColour{1, 0, 0, 1}, middle{0, 1, 0, 1}, farColour{0, 0, 1, 1};
  const struct {
    const char* name;
    float cameraZ, turn;
    Color first;
  } cases[] = {{"looking along +z", -10, 0, nearColour}, {"looking along -z", 10, 180, farColour}};
  GameObject& cam = world().createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  const struct {
    float z;
    Color colour;
  } beads[] = {{0, middle}, {0.5f, farColour}, {-0.5f, nearColour}};
  for (int i = 0; i < 3; ++i) {
    GameObject& b = bead(i, beads[i].colour);
    b.transform().setLocalPosition({0.3f * static_cast<float>(i), 0, beads[i].z});
  }
  for (const auto& c : cases) {
    cam.transform().setPosition({0, 0, c.cameraZ});
    cam.transform().setEulerAngles({0, c.turn, 0});
    batch->setEnabled(false);
    batch->setEnabled(true);
    runSteps(1);
    const MeshData* mesh = chunkMesh(0);
    ASSERT_NE(mesh, nullptr) << c.name;
    EXPECT_EQ(mesh->colors.front(), c.first) << c.name;
    EXPECT_EQ(mesh->colors[mesh->colors.size() / 2], middle) << c.name;
  }
}

}  // namespace
