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

// Beads are children of `pile`, which the batch reads, and the meshes it makes are found by name
// as "batch 0", "batch 1" and so on. A test adds beads, runs a step and then looks at those
// meshes.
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
  // The scale of 0.17 on a mesh of radius 0.5 gives a bead of radius 0.085, the figure the tests
  // below measure against. Beads 0.3 apart don't touch, so none pushes another.
  GameObject& bead(int i, Color colour) {
    GameObject& b = world().createObject("bead" + std::to_string(i));
    b.transform().setParent(&pile->transform(), false);
    b.transform().setLocalPosition({0.3f * static_cast<float>(i), 0, 0});
    b.transform().setLocalScale({0.17f, 0.17f, 0.17f});
    b.addComponent<MeshFilter>()->setSharedMesh(beadMesh, "LabBead");
    Material m;
    m.color = colour;
    // Every bead has a material of its own, so its colour has to be carried over bead by bead.
    b.addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<const Material>(m));
    // Without gravity the beads stay where they were put while the steps run.
    b.addComponent<Rigidbody>()->setUseGravity(false);
    return b;
  }
  // The batch made afresh (a resting pile is batched once) for a camera on the z axis.
  const MeshData* batchSeenFrom(GameObject& cam, float cameraZ, float turn) {
    cam.transform().setPosition({0, 0, cameraZ});
    cam.transform().setEulerAngles({0, turn, 0});
    // The camera has to be in place before this. Switching the batch off and on makes it start
    // over, and the step that follows builds the meshes for the new view.
    batch->setEnabled(false);
    batch->setEnabled(true);
    runSteps(1);
    return chunkMesh(0);
  }
  // Gives null when there is no such mesh, which is how callers find the end of the row.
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
  // Only the last bead is pink, so the last vertex of the last mesh shows whether colours stay
  // with their beads.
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
  // Green alone tells the two colours apart: 0.45 in pink and 1 in white.
  EXPECT_EQ(last.colors.back().g, pink.g);
  // A bead whose own renderer stayed on would be drawn twice.
  for (int i = 0; i < 60; ++i) EXPECT_FALSE(world().find("bead" + std::to_string(i))->getComponent<MeshRenderer>()->enabled());
}

TEST_F(BeadBatches, AMovedBeadMovesInTheBatchAndARestingPileIsLeftAlone) {
  GameObject& b = bead(0, Color::white());
  runSteps(1);
  // With its centre at x 5, the bead's rightmost vertex should be at 5.085.
  b.getComponent<Rigidbody>()->setPosition({5, 0, 0});
  runSteps(1);
  float right = -1e9f;
  for (const Vec3& p : chunkMesh(0)->positions) right = std::max(right, p.x);
  EXPECT_NEAR(right, 5 + 0.085f, 0.01f);

  b.getComponent<Rigidbody>()->sleep();
  // The mesh may still be made again in this step, so the version is read after it. From then on
  // it must not change.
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
    // The colour expected at the front of the mesh, which is that of the bead nearest to this
    // camera.
    Color first;
  } cases[] = {{"looking along +z", -10, 0, nearColour}, {"looking along -z", 10, 180, farColour}};
  GameObject& cam = world().createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  const struct {
    float z;
    Color colour;
  } beads[] = {{0, middle}, {0.5f, farColour}, {-0.5f, nearColour}};
  // The beads are made in the order middle, far, near, which is right for neither view. Both cases
  // therefore need real sorting by distance.
  for (int i = 0; i < 3; ++i) {
    GameObject& b = bead(i, beads[i].colour);
    b.transform().setLocalPosition({0.3f * static_cast<float>(i), 0, beads[i].z});
  }
  for (const auto& c : cases) {
    const MeshData* mesh = batchSeenFrom(cam, c.cameraZ, c.turn);
    ASSERT_NE(mesh, nullptr) << c.name;
    EXPECT_EQ(mesh->colors.front(), c.first) << c.name;
    // Three beads of equal size fill the mesh in turn, so the vertex halfway through belongs to
    // the second one.
    EXPECT_EQ(mesh->colors[mesh->colors.size() / 2], middle) << c.name;
  }
}

// A bead drawn as the half that faces the eye: the culled half is never sent, and how the bead
// lies does not turn its face away.
TEST_F(BeadBatches, WithAFaceEachBeadIsThatHalfTurnedToTheCameraAtItsPlaceAndSize) {
  std::string error;
  batch->face.mesh = MeshLibrary::find("LabBeadFace", error);
  ASSERT_NE(batch->face.mesh, nullptr) << error;
  // A face with half the triangles of the sphere or more would save nothing over the half that
  // culling drops anyway.
  ASSERT_LT(batch->face.mesh->triangleCount(), beadMesh->triangleCount() / 2) << "dearer than the near half of the sphere";
  GameObject& cam = world().createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  GameObject& b = bead(0, Color::white());
  b.transform().setLocalPosition({1, 2, 0});
  b.transform().setLocalEulerAngles({70, 20, 35});  // as a bead comes to rest, any way round
  const struct {
    const char* name;
    float cameraZ, turn;
  } cases[] = {{"looking along +z", -10, 0}, {"looking along -z", 10, 180}};
  for (const auto& c : cases) {
    const MeshData* mesh = batchSeenFrom(cam, c.cameraZ, c.turn);
    ASSERT_NE(mesh, nullptr) << c.name;
    // There is one bead, so the mesh must be exactly one face.
    EXPECT_EQ(mesh->triangleCount(), batch->face.mesh->triangleCount()) << c.name;
    // Points from the scene back to the camera: -z when it looks along +z, and +z in the second
    // case.
    const Vec3 toEye = -cam.transform().forward();
    // Starts inside out, so the first vertex sets both corners.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (size_t v = 0; v < mesh->positions.size(); ++v) {
      // The margin is for the rim, where the normals stand at right angles to the view and
      // rounding can take them just below zero.
      EXPECT_GE(dot(mesh->normals[v], toEye), -1e-4f) << c.name << ": a normal faces away";
      lo = {std::min(lo.x, mesh->positions[v].x), std::min(lo.y, mesh->positions[v].y)};
      hi = {std::max(hi.x, mesh->positions[v].x), std::max(hi.y, mesh->positions[v].y)};
    }
    EXPECT_NEAR(lo.x, 1 - 0.085f, 0.002f) << c.name;
    EXPECT_NEAR(hi.x, 1 + 0.085f, 0.002f) << c.name;
    EXPECT_NEAR(lo.y, 2 - 0.085f, 0.01f) << c.name;
    EXPECT_NEAR(hi.y, 2 + 0.085f, 0.01f) << c.name;
    // Only the near half: from the bead's middle to its front, towards the eye.
    float nearest = -1e9f, farthest = 1e9f;
    for (const Vec3& p : mesh->positions) {
      // The distance in front of the bead's centre, measured towards the eye: 0.085 at the
      // foremost point and 0 at the rim. A whole sphere would reach back to -0.085.
      nearest = std::max(nearest, dot(p - Vec3{1, 2, 0}, toEye));
      farthest = std::min(farthest, dot(p - Vec3{1, 2, 0}, toEye));
    }
    EXPECT_NEAR(nearest, 0.085f, 0.002f) << c.name;
    EXPECT_NEAR(farthest, 0.0f, 0.002f) << c.name;
  }
}

// Culling keeps triangles wound with cross(b - a, c - a) pointing out: a face wound the other way
// would leave the bowl empty.
TEST(BeadFace, IsTheNearHalfOfTheBeadWoundToFaceOut) {
  std::string error;
  const SharedMesh face = MeshLibrary::find("LabBeadFace", error);
  ASSERT_NE(face, nullptr) << error;
  for (size_t v = 0; v < face->positions.size(); ++v) {
    EXPECT_NEAR(face->positions[v].length(), 0.5f, 1e-4f) << "vertex " << v << " off the bead";
    // The near half is the one at negative z, as seen by a camera that looks along +z.
    EXPECT_LE(face->positions[v].z, 1e-4f) << "vertex " << v << " on the far half";
  }
  for (size_t t = 0; t < face->indices.size(); t += 3) {
    const Vec3 a = face->positions[face->indices[t]], b = face->positions[face->indices[t + 1]],
               c = face->positions[face->indices[t + 2]];
    // The sum of the corners is three times the triangle's middle. The bead is centred on the
    // origin, so that sum points outwards, and a positive product means that the winding does too.
    EXPECT_GT(dot(cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << t / 3 << " faces in";
  }
}

}  // namespace
