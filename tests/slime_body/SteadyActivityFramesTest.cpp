// Held presses in the activities allocate nothing frame after frame: poking, pulling the strand,
// paying out the ponytail and holding magnets over spikes.

#include <gtest/gtest.h>

#include <string>

#include "../support/AllocationCounter.h"
#include "SlimeWorld.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/modifiers/StretchModifier.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "slime_body/BlankDrag3D.h"
#include "slime_body/MagnaticSlime.h"
#include "slime_body/MeshDeformer.h"
#include "slime_body/MeshDeformerMultiInput.h"
#include "slime_body/PoniController.h"
#include "slime_body/StretchController.h"

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {

// Measures allocations while a press is held in four activities. Each test builds a small working
// set of objects, runs a frame where components need one to start, then calls the shared helper,
// which presses, lets five frames pass and counts over the next sixty. Where zero could also mean
// that nothing happened, the test checks afterwards that the activity was really under way.
class SteadyActivityFrames : public SlimeWorld {
 protected:
  // Allocations over 60 frames of a held pointer that wanders a little around a point.
  size_t allocationsWhileHolding(Vec3 around) {
    pressAt(around);
    // These frames absorb what the press sets up once, such as buffers that grow on first use, so
    // that only the steady state is counted.
    frame(5);
    AllocationCounter allocations;
    for (int i = 0; i < 60; ++i) {
      // The offsets repeat every 15 frames and stay within 0.08 across and 0.02 up, so the pointer
      // keeps moving without leaving its target.
      moveTo(around + Vec3{0.02f * float(i % 5), 0.01f * float(i % 3), 0});
      frame();
    }
    return allocations.count();
  }
};

TEST_F(SteadyActivityFrames, Poking) {
  // The input component sits on the camera's object, while the deformer sits on the slime itself.
  camera->gameObject().addComponent<MeshDeformerMultiInput>();
  deformerOn<MeshDeformer>(slimeBall("Slime", {}));
  soundObject("slime_s");
  EXPECT_EQ(allocationsWhileHolding({0, 0, 0}), 0u);
}

TEST_F(SteadyActivityFrames, PullingTheStrand) {
  GameObject& strand = world().createObject("Strand");
  std::string error;
  strand.addComponent<platform::MeshFilter>()->setSharedMesh(platform::MeshLibrary::find("SlimeStrand", error), "SlimeStrand");
  auto* stretch = strand.addComponent<platform::StretchModifier>();
  GameObject& end = world().createObject("End");
  // The fixed end lies level with the piece and 3 to its left, so the strand has a length to pull
  // from.
  end.transform().setPosition({-3, 0, 0});
  GameObject& piece = sphere("Piece", {0, 0, 0}, 0.5f);
  auto* drag = piece.addComponent<BlankDrag3D>();
  drag->megaStretch = Ref<platform::StretchModifier>(stretch);
  drag->EndPosition = Ref<GameObject>(&end);
  world().createObject("StretchController").addComponent<StretchController>();
  soundObject("slime_s");
  frame();
  EXPECT_EQ(allocationsWhileHolding({0, 0, 0}), 0u);
  // Shows that the press took hold of the piece; without a drag, zero allocations would prove
  // nothing.
  EXPECT_TRUE(drag->isMouseDrag);
}

TEST_F(SteadyActivityFrames, PayingOutThePonytail) {
  GameObject& holder = world().createObject("Poni");
  GameObject& lift = world().createObject("Lift");
  // The ropes hang under the lift and the lift under the holder, and this must be in place before
  // the controller's first frame.
  lift.transform().setParent(&holder.transform());
  for (int i = 0; i < 3; ++i) {
    GameObject& strand = world().createObject("Rope");
    strand.transform().setParent(&lift.transform());
    strand.addComponent<platform::MeshFilter>();
    strand.addComponent<platform::Rope>();
    strand.addComponent<platform::RopeCursor>();
  }
  GameObject& ball = world().createObject("Ball");
  std::string error;
  ball.addComponent<platform::SkinnedMeshRenderer>()->setMesh(platform::MeshLibrary::find("SlimeBall", error), "SlimeBall");
  auto* poni = holder.addComponent<PoniController>();
  poni->RopeParent = Ref<GameObject>(&lift);
  poni->ball = Ref<GameObject>(&ball);
  soundObject("slime_s");
  frame();
  EXPECT_EQ(allocationsWhileHolding({0, -3, 0}), 0u);
  // The helper holds for 5 + 60 = 65 frames. The ball must not have run empty by then, or the
  // count would include frames after the work was done.
  EXPECT_FALSE(poni->isComplete);
}

TEST_F(SteadyActivityFrames, HoldingMagnetsOverSpikes) {
  GameObject& magnets = world().createObject("Magnets");
  GameObject& spikes = world().createObject("Spikes");
  std::string error;
  spikes.addComponent<platform::SkinnedMeshRenderer>()->setMesh(platform::MeshLibrary::find("SlimeSpikes", error), "SlimeSpikes");
  auto* magnetic = world().createObject("MagnaticSlime").addComponent<MagnaticSlime>();
  magnetic->pressingMagnets = Ref<GameObject>(&magnets);
  magnetic->spikeLayer = Ref<GameObject>(&spikes);
  magnets.transform().setPosition({0, 5, 0});  // 5 above where they landed
  soundObject("MagneticField");
  frame();
  EXPECT_EQ(allocationsWhileHolding({0, -3, 0}), 0u);
  // 3 for each unit of height: the magnets are 5 up, so 15. It also shows the spikes were being
  // driven during the count.
  EXPECT_FLOAT_EQ(magnetic->differenceValue, 15);
}

}  // namespace
