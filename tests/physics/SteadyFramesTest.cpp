// Frames in which nothing new happens allocate nothing: resting and pushed bodies, a body inside
// a trigger, and a held drag.

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "../support/PhysicsWorldTest.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* countedMalloc(size_t size) {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}

void* bulletAlloc(size_t size) { return countedMalloc(size); }
void bulletFree(void* p) { std::free(p); }

}  // namespace

// Counting replaces the global operators, which would hide the address sanitizer's own checks.
#ifdef __SANITIZE_ADDRESS__
#define SLIME_COUNT_ALLOCATIONS 0
#else
#define SLIME_COUNT_ALLOCATIONS 1
#endif

#if SLIME_COUNT_ALLOCATIONS
// The replaced global operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  if (void* p = countedMalloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  if (void* p = countedMalloc(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif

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
  if (!SLIME_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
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

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 100; ++i) {
    float x = -8 + 0.5f * std::sin(static_cast<float>(i) * 0.2f);  // sways inside the zone
    sweeper.transform().setPosition({x, 0.5f, 0});
    world().frame(1.0 / 60);
  }
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(counter.drags, 100);
}

}  // namespace
