#pragma once
// Counts the piping targets the nozzle touches: each one disappears and fills the bar; the 40th
// ends the piping (the scene's SplineTester puts the bag away).

#include <string>

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class CreamCompletionCheck : public platform::Behaviour {
 public:
  static constexpr int kTargets = 40;

  int hitCount = 0;
  platform::Ref<platform::GameObject> FillBar;
  platform::AudioClipRef tubeSound;

  static void describe(platform::TypeBuilder<CreamCompletionCheck>& t);
  void start() override { hitCount = 0; }
  void onTriggerEnter(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void dump(nlohmann::json& out) const override { out["hitCount"] = hitCount; }

 private:
  void count(platform::GameObject& target);
};
