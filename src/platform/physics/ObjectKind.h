#pragma once
// What a Bullet collision object stands for, which decides what it may touch (physics internals).

namespace platform {

enum class ObjectKind {
  DynamicBody,    // falls and is pushed
  KinematicBody,  // moved by its transform
  StaticSolid,    // a collider without a body
  StaticTrigger,  // a trigger without a body
  MovingTrigger,  // a trigger that moves with a body
  Hollow          // a body without solid colliders: touches nothing
};

int collisionGroup(ObjectKind kind);
int collisionMask(ObjectKind kind);

}  // namespace platform
