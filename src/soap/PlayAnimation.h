#pragma once
// An inflated ball that a hot ball ("Player") bursts: fire and smoke, its skin deflates over 100
// frames and the rest shrinks and floats away. It reacts once.

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/particles/ParticleSystem.h"

class PlayAnimation : public platform::Behaviour {
 public:
  platform::Ref<platform::SkinnedMeshRenderer> mySkin;
  platform::Ref<platform::ParticleSystem> fire;
  platform::Ref<platform::ParticleSystem> smoke;
  platform::Ref<platform::AudioSource> audio;
  float value = 100;
  bool isGoDown = false;

  static void describe(platform::TypeBuilder<PlayAnimation>& t);
  void start() override;
  void update() override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void dump(nlohmann::json& out) const override;

 private:
  void burst();
};
