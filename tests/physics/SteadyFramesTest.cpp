// Frames in which nothing new happens allocate nothing: resting and pushed bodies, a body inside
// a trigger, and a held drag.

#include <cmath>

#include <LinearMath/btAlignedAllocator.h>

#include "../support/AllocationCounter.h"
#include "../support/PhysicsWorldTest.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {
// Bullet's own allocations go through the counted global operators too.
void* bulletAlloc(size_t size) { return ::operator new(size); }
void bulletFree(void* p) { ::operator delete(p); }
}  // namespace

// Counts its drags without keeping anything.
class DragCounter : public Behaviour {
 public:
  static void describe(TypeBuilder<DragCounter>&) {}
  int drags = 0;
  void onPointerDrag() override { ++drags; }
};
REGISTER_TYPE(DragCounter);

namespace {

class SteadyFramesTest : public PhysicsWorldTest {
 protected:
  SteadyFramesTest() { btAlignedAllocSetCustom(bulletAlloc, bulletFree); }
  ~SteadyFramesTest() override { btAlignedAllocSetCustom(nullptr, nullptr); }
};

TEST_F(SteadyFramesTest, NothingIsAllocatedOnceTheSceneIsGoing) {
  mainCamera();
  box("Floor", {0, -0.5f, 0}, {30, 1, 30});
  for (int i = 0; i < 20; ++i) body(sphere("Ball", {static_cast<float>(i % 5) * 1.5f - 3, 0.5f, 1.5f * (i / 5)}));
  GameObject& zone = box("Zone", {-8, 1, 0}, {4, 4, 4});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  GameObject& sweeper = box("Sweeper", {-8, 0.5f, 0});
  body(sweeper).setKinematic(true);
  GameObject& handle = box("Handle", {0, 3, -2});
  DragCounter& counter = *handle.addComponent<DragCounter>();
  Input::setPointer(Camera::main()->worldToScreenPoint({0, 3, -2}).xy());
  Input::setPointerButton(0, true);
  runSeconds(3);

  AllocationCounter allocations;
  for (int i = 0; i < 100; ++i) {
    float x = -8 + 0.5f * std::sin(static_cast<float>(i) * 0.2f);  // sways inside the zone
    sweeper.transform().setPosition({x, 0.5f, 0});
    world().frame(1.0 / 60);
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GT(counter.drags, 100);
}

}  // namespace
