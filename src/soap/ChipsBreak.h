#pragma once
// A soap chip or roll that breaks into loose physical fragments (its children) and is pushed
// away from the bowl's middle; it can also recolour its fragments.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"

class ChipsBreak : public platform::Behaviour {
 public:
  static constexpr float kPushStrength = 5;
  static constexpr float kPushRadius = 2;

  static void describe(platform::TypeBuilder<ChipsBreak>& t);
  void Break();
  void ChangeColor(const platform::MaterialRef& material);
  void callChangeColor(const std::string& materialName);
};
