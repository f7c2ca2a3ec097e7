/*
 * Acts on one soap model: slides it to a stored position, recolours its slices, shows a knife and
 * tells the scene when cutting is done. The operations keep no progress of their own, so their
 * order is up to the caller. A missing soap, position, knife or scene leaves things unchanged.
 */
#include "soap/SoapController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderer.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "soap/SlimeSoapScene.h"

using namespace platform;

void SoapController::describe(TypeBuilder<SoapController>& t) {
  t.field("Soap", &SoapController::Soap)
      .field("SoapLayerPoistion", &SoapController::SoapLayerPoistion)
      .op("ChangePosition", &SoapController::ChangePosition)
      .op("SoapCuttingComplete", &SoapController::SoapCuttingComplete)
      .op("ChangeCutter", &SoapController::ChangeCutter);
}

// Valid numbers run from 0 to size() - 1: with three positions, 2 is the last and 3 only logs a
// warning.
void SoapController::ChangePosition(int num) {
  Log::info("Change Position REquest");
  GameObject* soap = Soap.get();
  if (!soap) return;
  if (num < 0 || static_cast<size_t>(num) >= SoapLayerPoistion.size()) {
    Log::warning("SoapController on \"" + gameObject().name() + "\" has no layer position " + std::to_string(num));
    return;
  }
  Tween::moveLocalTo(*soap, SoapLayerPoistion[static_cast<size_t>(num)], 1);
}

void SoapController::SoapCuttingComplete() {
  Log::info("soap Cutted");
  if (auto* scene = World::current().findObjectOfType<SlimeSoapScene>()) scene->SoapToChipsMove();
}

// Reaches exactly two levels down, soap to layer to slice, so a renderer on a layer itself keeps
// its material.
void SoapController::ChangeColor(const MaterialRef& material) {
  GameObject* soap = Soap.get();
  if (!material || !soap) return;
  for (Transform* layer : soap->transform().children())
    for (Transform* slice : layer->children())
      if (auto* renderer = slice->gameObject().getComponent<Renderer>()) renderer->setSharedMaterial(material);
}

// The knives must sit under child 1 of this object, in the order callers number them; reordering
// the children changes which knife appears.
void SoapController::ChangeCutter(int num) {
  Transform* knives = transform().child(1);
  Transform* knife = knives ? knives->child(num) : nullptr;
  if (knife)
    knife->gameObject().setActive(true);
  else
    Log::warning("SoapController on \"" + gameObject().name() + "\" has no knife " + std::to_string(num));
}

REGISTER_TYPE(SoapController);
