#pragma once
// Piping: while the finger is down, a ray straight down from the nozzle tip adds one point per
// frame to the cream spline, the nozzle's cream blob squeezes and the creaming sound plays.
// OffPipingBag puts the bag away and raises CameraChange.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class SplineTester : public platform::Behaviour {
 public:
  // Shared by every instance and kept across scenes: listeners remove themselves.
  static platform::Event<> CameraChange;

  platform::Ref<platform::GameObject> BlendParticleLayer;
  platform::Ref<platform::GameObject> spComputer;
  platform::Ref<platform::GameObject> StartingPoint;
  int pointIndex = 1;
  bool isCreateCream = false;
  bool isPressParticle = false;
  float blendValue = 0;
  platform::Ref<platform::GameObject> HeartPaint, Spatula, CreamLayer, layer1Cream;  // not read
  platform::Ref<platform::GameObject> CreamBar;
  platform::Ref<platform::GameObject> PaintBar;

  static void describe(platform::TypeBuilder<SplineTester>& t);
  void start() override;
  void update() override;
  void OffPipingBag();
  void CompleteCream();
  void dump(nlohmann::json& out) const override;

 private:
  void addPointUnderNozzle();
  void squeeze();
  static void creamingSound(bool play);
};
