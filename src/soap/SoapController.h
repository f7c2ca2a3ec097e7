#pragma once
// One soap model: colours its slices, shows the chosen knife and brings the next layer of slices
// under the knife.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"

class SoapController : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Soap;
  std::vector<platform::Vec3> SoapLayerPoistion;

  static void describe(platform::TypeBuilder<SoapController>& t);
  void ChangePosition(int num);
  void SoapCuttingComplete();
  void ChangeColor(const platform::MaterialRef& material);
  void ChangeCutter(int num);
};
