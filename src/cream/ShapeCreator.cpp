/*
 * Fills the scene at start with copies of two prefabs, all children of this object, in a grid, a
 * ring or both as the flags say.
 */
#include "cream/ShapeCreator.h"

#include "platform/core/GameObject.h"

using namespace platform;

void ShapeCreator::describe(TypeBuilder<ShapeCreator>& t) {
  t.field("isCreateBlock", &ShapeCreator::isCreateBlock)
      .field("isCreateCircle", &ShapeCreator::isCreateCircle)
      .field("pieceCount", &ShapeCreator::pieceCount)
      .field("radius", &ShapeCreator::radius)
      .field("CirclePrefab", &ShapeCreator::CirclePrefab)
      .field("block", &ShapeCreator::block)
      .field("width", &ShapeCreator::width)
      .field("height", &ShapeCreator::height);
}

void ShapeCreator::start() {
  if (isCreateBlock) createGrid();
  if (isCreateCircle) createRing();
}

// Counts from the origin, not from the creator. The default 10 by 4 gives 40 pieces, x 0 to 9 and
// y 0 to 3, as many as CreamCompletionCheck::kTargets.
void ShapeCreator::createGrid() {
  if (!block) return;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      block.instantiate(Placement::at({static_cast<float>(column), static_cast<float>(row), 0}, Quat::identity(),
                                      &transform()));
}

void ShapeCreator::createRing() {
  if (!CirclePrefab) return;
  const Vec3 centre = transform().position();
  for (int i = 0; i < pieceCount; ++i) {
    // Piece 2 of 8 is turned 90 degrees about the up axis and faces outwards. A pieceCount of 0
    // skips the loop, so it is not divided by.
    const Quat q = Quat::angleAxis(360.0f / static_cast<float>(pieceCount) * static_cast<float>(i), Vec3::up());
    CirclePrefab.instantiate(Placement::at(centre + (q * Vec3::forward()) * radius, q, &transform()));
  }
}

REGISTER_TYPE(ShapeCreator);
