/*
 * Casts a ray from the held pointer and crunches the "Breakable" piece it hits. crunch() counts
 * the piece, retags it, starts its swelling and spawns two particle templates under it. When the
 * count reaches the goal, CornCastComplete tells listeners such as SlimeSoapScene, which hides the
 * corn and moves on.
 */
#include "soap/CornRayCasting.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "slime_body/ScreenRay.h"
#include "cream/NoOpEvent.h"

using namespace platform;

Event<> CornRayCasting::CornCastComplete = makeNoOpEvent();

namespace {

// A template made a child of `parent` at a local position, unrotated.
GameObject* spawnUnder(const TemplateRef& prefab, GameObject& parent, Vec3 local) {
  // An unset template or a failed spawn gives nullptr, which crunch() accepts.
  if (!prefab) return nullptr;
  GameObject* made = prefab.instantiate(Placement::under(&parent.transform(), false));
  if (!made) return nullptr;
  made->transform().setLocalPosition(local);
  made->transform().setLocalRotation(Quat::identity());
  return made;
}

}  // namespace

void CornRayCasting::describe(TypeBuilder<CornRayCasting>& t) {
  t.field("countBreak", &CornRayCasting::countBreak)
      .field("prefabParticle", &CornRayCasting::prefabParticle)
      .field("prefabBreakParticle", &CornRayCasting::prefabBreakParticle)
      .field("cornSound", &CornRayCasting::cornSound);
}

void CornRayCasting::start() { countBreak = 0; }

void CornRayCasting::update() {
  if (!Input::getMouseButton(0)) return;
  RaycastHit hit;
  if (!ScreenRay::castFromPointer(hit)) return;
  GameObject* piece = hit.gameObject();
  if (!piece || !piece->compareTag("Breakable")) return;
  crunch(*piece);
}

void CornRayCasting::crunch(GameObject& piece) {
  ++countBreak;
  // Without the new tag, a held pointer would crunch the same piece again on the next frame.
  piece.setTag("Finish");
  // The tween ends 0.2 s later, when the piece may be gone, so the callback holds a Ref and checks
  // it. Switching off the renderer alone leaves the particles under the piece active.
  Ref<GameObject> crunched(&piece);
  Tween::scaleTo(piece, 1.3f, 0.2f).onComplete(*this, [crunched] {
    if (GameObject* p = crunched.get())
      if (auto* renderer = p->getComponent<Renderer>()) renderer->setEnabled(false);
  });
  if (GameObject* burst = spawnUnder(prefabParticle, piece, {-0.07f, 0, -2.15f}))
    if (auto* particles = burst->getComponentInChildren<ParticleSystem>()) particles->Play();
  spawnUnder(prefabBreakParticle, piece, {0.05f, 0, -2.3f});
  if (countBreak >= kPiecesToComplete) {
    Log::info("Done");
    CornCastComplete.raise();
  }
  SoundManager::PlaySfxOneShot(cornSound);
}

REGISTER_TYPE(CornRayCasting);
