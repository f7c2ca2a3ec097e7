// Mesh renderers, blend shapes and bones, drawn through the render system.

#include "SceneRenderFixture.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/mesh/MeshFilter.h"

namespace platform::testing {

namespace {

// A square of `edge` units facing the camera (clockwise as the camera sees it).
MeshData square(float edge) {
  MeshData m;
  const float h = edge * 0.5f;
  // The corners run bottom left, top left, top right, bottom right. The skinned tests address
  // vertices by these indices, so keep the order: with an edge of 20, vertex 1 is (-10, 10).
  m.positions = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  m.normals = std::vector<Vec3>(4, Vec3{0, 0, -1});
  m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

// Unlit shading lets a test compare a pixel with the material colour directly, and double-sided
// drawing keeps the winding from mattering. Each call makes its own material, so objects share
// none.
MaterialRef unlit(Color c) {
  auto m = std::make_shared<Material>();
  m->name = "test";
  m->color = c;
  m->shading = Shading::Unlit;
  m->doubleSided = true;
  return m;
}

}  // namespace

using MeshScene = SceneRenderTest;

TEST_F(MeshScene, MeshRendererDrawsItsFilterMeshInItsMaterialColour) {
  GameObject& o = world->createObject("Tile");
  o.transform().setPosition({-20, 20, 0});
  o.addComponent<MeshFilter>()->setMesh(square(30));
  o.addComponent<MeshRenderer>()->setSharedMaterial(unlit({0.2f, 0.8f, 0.4f, 1}));
  Image image = draw();
  // The colour times 255 gives the expected bytes: 0.2 is 51, 0.8 is 204, 0.4 is 102.
  EXPECT_TRUE(near(pixelAtWorld(image, -20, 20), {51, 204, 102, 255})) << describe(pixelAtWorld(image, -20, 20));
  EXPECT_TRUE(near(pixelAtWorld(image, 20, -20), {0, 0, 0, 255}));
}

TEST_F(MeshScene, AMeshThatGoesIsForgottenAndItsSuccessorDrawsItsOwnShape) {
  auto tile = [this](const std::string& name, Vec3 at, float edge) -> GameObject& {
    GameObject& o = world->createObject(name);
    o.transform().setPosition(at);
    o.addComponent<MeshFilter>()->setMesh(square(edge));
    o.addComponent<MeshRenderer>()->setSharedMaterial(unlit({1, 1, 1, 1}));
    return o;
  };
  // Whether a new mesh lands on a freed address is up to the allocator, so several rounds give the
  // reuse more chances to happen.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    GameObject& big = tile("Big", {0, 0, 0}, 60);
    // The 60-unit tile reaches 30 units from the centre and covers (25, 25); the 10-unit one
    // reaches 5 and does not. That pixel therefore tells the two shapes apart.
    EXPECT_TRUE(near(pixelAtWorld(draw(), 25, 25), {255, 255, 255, 255}));
    world->destroy(big);
    world->frame(1.0 / 60);
    // Made right after the old one's mesh was freed: it may well get the same address.
    GameObject& small = tile("Small", {0, 0, 0}, 10);
    Image image = draw();
    EXPECT_TRUE(near(pixelAtWorld(image, 25, 25), {0, 0, 0, 255})) << "the old, bigger shape is gone";
    EXPECT_TRUE(near(pixelAtWorld(image, 0, 0), {255, 255, 255, 255}));
    world->destroy(small);
    world->frame(1.0 / 60);
  }
}

class SkinnedScene : public SceneRenderTest {
 protected:
  SkinnedMeshRenderer& addSkinned(MeshData mesh) {
    GameObject& o = world->createObject("Slime");
    auto& r = *o.addComponent<SkinnedMeshRenderer>();
    r.setMesh(std::make_shared<const MeshData>(std::move(mesh)), "square");
    r.setSharedMaterial(unlit({1, 1, 1, 1}));
    return r;
  }
  // Draws first, because the instance key comes from the frame just gathered and looks up the
  // vertices the device deformed for it. Returns null when no mesh was gathered, so callers check
  // before reading. The count uses EXPECT because ASSERT needs a function returning void.
  const DeformedVertices* deformedAfterDrawing() {
    draw();
    const auto& meshes = renderSystem().lastFrame().cameras.at(0).meshes;
    EXPECT_EQ(meshes.size(), 1u);
    return meshes.empty() ? nullptr : device().deformedVertices(meshes[0].instanceKey);
  }
};

TEST_F(SkinnedScene, BlendWeightOfHundredMovesAVertexByItsWholeOffset) {
  MeshData mesh = square(20);
  BlendShape raise;
  raise.name = "raise";
  raise.deltaPositions = {{0, 0, 0}, {0, 15, 0}, {0, 0, 0}, {0, 0, 0}};
  mesh.blendShapes.push_back(raise);
  SkinnedMeshRenderer& r = addSkinned(mesh);

  // Going from 100 down to 50 also shows that offsets start from the base mesh each time: vertex 1
  // goes to y = 25, then 17.5. Adding onto the last result would give 32.5.
  for (float weight : {100.0f, 50.0f}) {
    SCOPED_TRACE(weight);
    r.setBlendShapeWeight(0, weight);
    const DeformedVertices* v = deformedAfterDrawing();
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->positions[1].y, 10 + 15 * weight / 100, 1e-4);
    EXPECT_NEAR(v->positions[0].y, -10, 1e-4) << "vertices without an offset stay";
  }
  // And the picture shows the raised corner: the top edge climbs towards vertex 1.
  r.setBlendShapeWeight(0, 100);
  // The top edge now runs from (-10, 25) to (10, 10), so at x = -8 it is at 23.5 and y = 20 is
  // covered. Undeformed, the square stops at 10.
  EXPECT_TRUE(near(pixelAtWorld(draw(), -8, 20), {255, 255, 255, 255}));
}

TEST_F(SkinnedScene, BonesCarryTheirVerticesWithThem) {
  MeshData mesh = square(20);
  mesh.boneWeights.resize(4);  // every vertex on bone 0
  mesh.bindPoses = {Mat4::identity()};
  SkinnedMeshRenderer& r = addSkinned(mesh);
  GameObject& bone = world->createObject("Bone");
  r.bones = {Ref<GameObject>(&bone)};
  // With an identity bind pose the bone's whole position becomes the shift: vertex 0 goes from x =
  // -10 to 20, vertex 2 from 10 to 40.
  bone.transform().setPosition({30, 0, 0});

  const DeformedVertices* v = deformedAfterDrawing();
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(v->positions[0].x, -10 + 30, 1e-4);
  EXPECT_NEAR(v->positions[2].x, 10 + 30, 1e-4);
}

TEST_F(SkinnedScene, ABoneStillAtItsBindPoseLeavesTheMeshWhereItIs) {
  MeshData mesh = square(20);
  mesh.boneWeights.resize(4);
  // A bind pose is the inverse of the bone's matrix at binding, so 5 - 5 cancels out and vertex 0
  // stays at -10. Ignoring it would give -5, applying it twice -15.
  mesh.bindPoses = {Mat4::translation({-5, 0, 0})};  // the bone was bound at x = 5
  SkinnedMeshRenderer& r = addSkinned(mesh);
  GameObject& bone = world->createObject("Bone");
  r.bones = {Ref<GameObject>(&bone)};
  bone.transform().setPosition({5, 0, 0});

  const DeformedVertices* v = deformedAfterDrawing();
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(v->positions[0].x, -10, 1e-4);  // the bind pose counts once, not twice
}

}  // namespace platform::testing
