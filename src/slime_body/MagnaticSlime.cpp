/*
 * Drives two blend shape weights from the height of the magnets above the point where a press put
 * them. A press stores that point in pos, and the later steps compare the magnets' current
 * position with it. While the button is down the spikes either follow the lift or are flagged out
 * of range; the flag hands them to retract, which clears it once they are down. The swelling runs
 * independently of the button after the first press. In update the press comes first, so the lift
 * is measured from the new landing point in the same frame.
 */
#include "slime_body/MagnaticSlime.h"

#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/input/Input.h"
#include "slime_body/SceneSound.h"
#include "slime_body/ScreenRay.h"

using platform::GameObject;
using platform::Input;
using platform::Ref;
using platform::Vec3;

void MagnaticSlime::describe(platform::TypeBuilder<MagnaticSlime>& t) {
  t.field("slimeparts", &MagnaticSlime::slimeparts)
      .field("pressingMagnets", &MagnaticSlime::pressingMagnets)
      .field("magnaticLayer", &MagnaticSlime::magnaticLayer)
      .field("spikeLayer", &MagnaticSlime::spikeLayer)
      .field("value", &MagnaticSlime::value)
      .field("differenceValue", &MagnaticSlime::differenceValue)
      .field("ispress", &MagnaticSlime::ispress)
      .field("isOutOfRange", &MagnaticSlime::isOutOfRange)
      .field("pos", &MagnaticSlime::pos);
}

void MagnaticSlime::setWeight(const Ref<GameObject>& layer, float weight) {
  if (GameObject* o = layer.get())
    if (auto* skin = o->getComponent<platform::SkinnedMeshRenderer>()) skin->setBlendShapeWeight(0, weight);
}

void MagnaticSlime::moveTo(const Ref<GameObject>& object, Vec3 position) {
  if (GameObject* o = object.get()) o->transform().setPosition(position);
}

void MagnaticSlime::settle(const Ref<GameObject>& layer, platform::Tween& tween) {
  GameObject* o = layer.get();
  // Callers can come here frame after frame, so a live tween is left to finish and a layer already
  // at height 0 gets no new one.
  if (!o || tween.alive() || o->transform().localPosition().y == 0) return;
  tween = platform::Tween::moveLocalAxisTo(*o, platform::Axis::Y, 0, 0.5f);
}

void MagnaticSlime::start() {
  const platform::MaterialRef material = magneticMaterial();
  for (const Ref<GameObject>& part : slimeparts) paint(part.get(), material);
}

void MagnaticSlime::press() {
  platform::RaycastHit hit;
  if (!ScreenRay::castFromPointer(hit) || hit.gameObject()->name() != "ClickArea") return;
  const Vec3 h = hit.point;
  pos = h;
  pos.y = h.y - 1.9f;
  moveTo(spikeLayer, pos);
  pos.y = h.y - 1;
  moveTo(magnaticLayer, pos);
  // pos keeps this last height because held and swell measure from the magnets, not the layers. A
  // press at y 5 puts the layers at 3.1 and 4 and the magnets at 7.
  pos.y = h.y + 2;
  moveTo(pressingMagnets, pos);
  ispress = true;
}

void MagnaticSlime::held() {
  const GameObject* magnets = pressingMagnets.get();
  const float lift = (magnets ? magnets->transform().position().y : 0) - pos.y;
  // The flag blocks new growth until retract has finished, even if the lift is back in range. At a
  // lift of 5 the spike weight is 15.
  if (lift > 1 && lift < 14 && !isOutOfRange) {
    differenceValue = 3 * lift;
    setWeight(spikeLayer, differenceValue);
    SceneSound::keepPlaying("MagneticField");
  } else {
    isOutOfRange = true;
    SceneSound::stop("MagneticField");
  }
}

void MagnaticSlime::retract() {
  if (differenceValue > 1) {
    // From 9 the weight goes to 5, then 1, and the call after that clears the flag and lets the
    // layer settle.
    differenceValue -= 4;
    setWeight(spikeLayer, differenceValue);
  } else {
    isOutOfRange = false;
    settle(spikeLayer, spikeSettle_);
  }
}

void MagnaticSlime::swell() {
  const GameObject* magnets = pressingMagnets.get();
  const bool resting = magnets && (magnets->transform().position() - pos).length() < 0.00001f;
  if (resting) {
    // The rates are per frame: 200 resting frames take the weight from 0 to 100, and 20 frames
    // bring it back.
    if (value < 100) {
      value += 0.5f;
      setWeight(magnaticLayer, value);
    }
  } else if (value > 0) {
    value -= 5;
    setWeight(magnaticLayer, value);
  } else {
    settle(magnaticLayer, swellSettle_);
  }
}

void MagnaticSlime::update() {
  if (Input::getMouseButtonDown(0)) press();
  if (Input::getMouseButton(0)) held();
  if (isOutOfRange) retract();
  if (ispress) swell();
}

REGISTER_TYPE(MagnaticSlime);
