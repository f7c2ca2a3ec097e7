#pragma once
// Cream pressing: a tap on the slime puts the press tool there with a blob of cream under it;
// the tool's press-down and lift effects and the squish sound.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Resources.h"

class CreateCream : public platform::Behaviour {
 public:
  static constexpr float kBlobDrop = -0.0740054f;  // the blob's place under the tool
  static constexpr float kToolDownY = 0.4f;
  static constexpr float kToolUpY = 4;
  static constexpr float kToolSeconds = 0.25f;

  bool play_S = false;
  std::vector<platform::MaterialRef> slimeMat;
  platform::Ref<platform::GameObject> slime;
  platform::Ref<platform::GameObject> Stainer;
  platform::TemplateRef prefab;
  bool isdown = false;

  static void describe(platform::TypeBuilder<CreateCream>& t);
  void start() override;
  void update() override;
  void PressDownEffect();
  void PressUpEffect();
  void Effect();
  void dump(nlohmann::json& out) const override;

 private:
  void placeBlob(platform::GameObject& tool, platform::Vec3 point);
  platform::GameObject* spawnBlob(platform::GameObject& tool);
  platform::GameObject* stampBlob(platform::GameObject& tool);
  void liftTool();
  static platform::AudioSource* squishSound();
};
