#pragma once
// One cream blob under the press tool: squashed flat while the finger is held (a blend shape on
// each of its meshes and on the ripple), then the tool lifts and the blob sinks and goes.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

class CreamRiple : public platform::Behaviour {
 public:
  static constexpr int kPressStep = 2;

  std::vector<platform::Ref<platform::SkinnedMeshRenderer>> creamMeshRendere;
  platform::Ref<platform::GameObject> Stainer;
  std::vector<platform::MaterialRef> slimeMat;
  platform::Ref<platform::GameObject> cream;
  platform::Ref<platform::GameObject> riple;
  bool ispress = false;
  bool isCompletePress = false;
  int value = 100;

  static void describe(platform::TypeBuilder<CreamRiple>& t);
  void start() override;
  void update() override;
  void PressChange() { ispress = true; }
  platform::Routine Unload();
  void dump(nlohmann::json& out) const override;

 private:
  void collectMeshes();
  // Each mesh's squash as far as the press has come (value 100: full, 0: flat).
  void showPress();
};
