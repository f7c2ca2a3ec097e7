/*
 * Counts knife contacts with tagged slices and turns the counts into layer messages. start caches
 * the parent's drag component and its resting position. On a trigger entry the drag is slowed, and
 * a "Breakable" object then goes through cut, which raises countValue, before layerDoneCheck
 * compares that count with the current layer's entry in cuttingValue. The two must run in that
 * order, or the slice just cut would be missing from the comparison.
 */
#include "soap/SoapTriggerCheck.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

void SoapTriggerCheck::describe(TypeBuilder<SoapTriggerCheck>& t) {
  t.field("startPositionValue", &SoapTriggerCheck::startPositionValue)
      .field("Receiver", &SoapTriggerCheck::Receiver)
      .field("message", &SoapTriggerCheck::message)
      .field("countValue", &SoapTriggerCheck::countValue)
      .field("NumberOfLayers", &SoapTriggerCheck::NumberOfLayers)
      .field("cuttingValue", &SoapTriggerCheck::cuttingValue)
      .field("layerNumber", &SoapTriggerCheck::layerNumber)
      .field("soapCut", &SoapTriggerCheck::soapCut);
}

void SoapTriggerCheck::start() {
  if (Transform* parent = transform().parent()) {
    lmt = parent->gameObject().getComponent<FingerDragTranslate>();
    startPositionValue = parent->localPosition();
  }
}

void SoapTriggerCheck::setDragSpeed(float multiplier) const {
  if (FingerDragTranslate* drag = lmt.get()) drag->Sensitivity = multiplier;
}

void SoapTriggerCheck::onTriggerEnter(Collider& other) {
  setDragSpeed(kSlowDrag);
  if (!other.gameObject().compareTag("Breakable")) return;
  cut(other.gameObject());
  layerDoneCheck();
}

void SoapTriggerCheck::onTriggerExit(Collider&) { setDragSpeed(1); }

void SoapTriggerCheck::cut(GameObject& slice) {
  // The new tag keeps a slice that enters the blade again from being counted twice.
  slice.setTag("Player");
  ++countValue;
  Log::info("Break");
  if (auto* body = slice.getComponent<Rigidbody>()) {
    // A kinematic body ignores forces, so this must come before the impulse.
    body->setKinematic(false);
    body->addRelativeForce({0, kSliceDrop, 0}, ForceMode::Impulse);
  }
  SoundManager::PlaySfxOneShot(soapCut);
}

void SoapTriggerCheck::layerDoneCheck() {
  GameObject* receiver = Receiver.get();
  if (!receiver) return;
  // The last layer is checked too, so cuttingValue needs NumberOfLayers + 1 entries: with
  // NumberOfLayers 2, indexes 0 and 1 send message and index 2 sends SoapCuttingComplete.
  if (layerNumber < 0 || static_cast<size_t>(layerNumber) >= cuttingValue.size()) {
    Log::warning("SoapTriggerCheck on \"" + gameObject().name() + "\" has no cutting value for layer " +
                 std::to_string(layerNumber));
    return;
  }
  if (countValue < cuttingValue[static_cast<size_t>(layerNumber)]) return;
  if (layerNumber < NumberOfLayers) {
    receiver->sendMessage(message, layerNumber);
    countValue = 0;
    ++layerNumber;
    if (Transform* parent = transform().parent()) parent->setLocalPosition(startPositionValue);
  } else {
    receiver->sendMessage("SoapCuttingComplete");
  }
}

void SoapTriggerCheck::dump(nlohmann::json& out) const {
  out["countValue"] = countValue;
  out["layerNumber"] = layerNumber;
  if (FingerDragTranslate* drag = lmt.get()) out["dragSpeed"] = drag->Sensitivity;
}

REGISTER_TYPE(SoapTriggerCheck);
