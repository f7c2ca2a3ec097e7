#pragma once
// The knife blade: counts the soap slices it cuts (each drops away), slows the knife while it
// is inside something, and tells the soap when a layer, and then the whole soap, is cut.

#include <string>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gesture/FingerDragTranslate.h"

class SoapTriggerCheck : public platform::Behaviour {
 public:
  static constexpr float kSlowDrag = 0.5f;
  static constexpr float kSliceDrop = -2500;

  platform::Ref<platform::FingerDragTranslate> lmt;
  platform::Vec3 startPositionValue;
  platform::Ref<platform::GameObject> Receiver;
  std::string message;
  int countValue = 0;
  int NumberOfLayers = 0;
  std::vector<int> cuttingValue;
  int layerNumber = 0;
  platform::AudioClipRef soapCut;

  static void describe(platform::TypeBuilder<SoapTriggerCheck>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;
  void dump(nlohmann::json& out) const override;

 private:
  void cut(platform::GameObject& slice);
  void layerDoneCheck();
  void setDragSpeed(float multiplier) const;
};
