#pragma once
// Lays out piping targets when the scene starts: a grid of `width` x `height` pieces one unit
// apart in the world's x-y plane, and/or a ring of `pieceCount` pieces around the creator.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Resources.h"

class ShapeCreator : public platform::Behaviour {
 public:
  bool isCreateBlock = false;
  bool isCreateCircle = false;
  int pieceCount = 0;
  float radius = 0;
  platform::TemplateRef CirclePrefab;
  platform::TemplateRef block;
  int width = 10;
  int height = 4;

  static void describe(platform::TypeBuilder<ShapeCreator>& t);
  void start() override;

 private:
  void createGrid();
  void createRing();
};
