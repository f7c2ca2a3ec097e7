/*
 * Turns a held press on a numbered zone into a dent of the slime that relaxes again. update()
 * finds the zone under the pointer and disables its collider, then change_shape() runs the dent
 * across frames and enables the collider at the end. Zones get their own routines, so several
 * dents can be under way at once.
 */
#include "slime_body/scale_down_Vantis.h"

#include <charconv>

#include "audio/AxietyVantisSoundManager.h"
#include "platform/app/Application.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "slime_body/ScreenRay.h"

using platform::GameObject;
using platform::Ref;

void scale_down_Vantis::describe(platform::TypeBuilder<scale_down_Vantis>& t) { t.field("slime", &scale_down_Vantis::slime); }

// The whole name has to be digits: "3" gives 3, while "", "3a", "0", "-2" and a number too big for
// int give 0.
int scale_down_Vantis::zoneNumber(const std::string& name) {
  int n = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data(), end, n);
  return error == std::errc() && stop == end && !name.empty() && name.front() != '-' && n >= 1 ? n : 0;
}

void scale_down_Vantis::setWeight(int shape, float weight) const {
  if (GameObject* body = slime.get())
    if (auto* skin = body->getComponent<platform::SkinnedMeshRenderer>()) skin->setBlendShapeWeight(shape, weight);
}

void scale_down_Vantis::update() {
  if (!platform::Input::getMouseButton(0)) return;
  platform::RaycastHit hit;
  if (!ScreenRay::castFromPointer(hit)) return;
  GameObject* hitObject = hit.gameObject();
  auto* zone = hitObject->getComponent<platform::BoxCollider>();
  if (const int n = zoneNumber(hitObject->name()); zone && n > 0) {
    zone->setEnabled(false);
    startRoutine(change_shape(n - 1, Ref<GameObject>(hitObject)));
  }
  if (AxietyVantisSoundManager* sounds = AxietyVantisSoundManager::instance) sounds->PlayIndependentSound(sounds->slime);
  platform::Application::hapticPulse();
}

platform::Routine scale_down_Vantis::change_shape(int shape, Ref<GameObject> zone) {
  // Nothing waits inside this loop, so the weight is at 100 before the first pause.
  for (int w = 0; w <= 100; ++w) setWeight(shape, float(w));
  co_await platform::seconds(0.5f);
  for (int w = 100; w >= 1; --w) {
    setWeight(shape, float(w));
    co_await platform::seconds(0.02f);
  }
  co_await platform::seconds(0.1f);
  // The zone may have been destroyed during the waits above.
  if (GameObject* pressed = zone.get()) {
    if (auto* collider = pressed->getComponent<platform::BoxCollider>()) collider->setEnabled(true);
    platform::Log::info(pressed->name());
  }
}

REGISTER_TYPE(scale_down_Vantis);
