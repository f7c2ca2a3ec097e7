#pragma once
// A 2D picture on an object, sorted by layer and order; masks decide where it shows.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Sprite.h"

namespace platform {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;
  int order = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  static void describe(TypeBuilder<SpriteRenderer>& t);
  void dump(nlohmann::json& out) const override;
  void onEnable() override;
  void onDisable() override;
};

// Marks where masked sprites may show (wherever its picture is opaque enough).
class SpriteMask : public Component {
 public:
  SpriteRef sprite;
  float alphaCutoff = 0.2f;
  static void describe(TypeBuilder<SpriteMask>& t);
  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform
