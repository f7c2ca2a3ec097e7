#include "platform/physics/ObjectKind.h"

namespace platform {

namespace {
// Static things never meet static things, kinematic bodies meet only moving bodies and triggers,
// and triggers without a body wait for something with one.
constexpr int kDynamic = 1, kKinematic = 2, kStatic = 4, kStaticTrigger = 8, kMovingTrigger = 16;
constexpr int kEverything = kDynamic | kKinematic | kStatic | kStaticTrigger | kMovingTrigger;
}  // namespace

int collisionGroup(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::DynamicBody: return kDynamic;
    case ObjectKind::KinematicBody: return kKinematic;
    case ObjectKind::StaticSolid: return kStatic;
    case ObjectKind::StaticTrigger: return kStaticTrigger;
    case ObjectKind::MovingTrigger: return kMovingTrigger;
    case ObjectKind::Hollow: return 0;
  }
  return 0;
}

int collisionMask(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::DynamicBody: return kEverything;
    case ObjectKind::KinematicBody: return kDynamic | kStaticTrigger | kMovingTrigger;
    case ObjectKind::StaticSolid: return kDynamic | kMovingTrigger;
    case ObjectKind::StaticTrigger: return kDynamic | kKinematic | kMovingTrigger;
    case ObjectKind::MovingTrigger: return kEverything;
    case ObjectKind::Hollow: return 0;
  }
  return 0;
}

}  // namespace platform
