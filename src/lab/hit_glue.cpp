/*
 * Plays the cutting of a bag when the scissors touch it. onTriggerEnter looks the touched object
 * up in kCuts, snaps the scissors on and starts the routine named there; all four routines run the
 * same cutting with their own row. The end of the cut shows the drag handle, with which drag_1 can
 * begin to pour.
 */
#include "lab/hit_glue.h"

#include <array>

#include "lab/LabScene.h"
#include "lab/drag_1.h"
#include "lab/scene_1.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

struct hit_glue::Cut {
  const char* bag;
  const char* routine;
  const char* snip;  // the scissors' animation object
  const char* tip;   // the cut tip that falls away
  const char* swing; // the bag's own backing that tilts with it, or null
  bool tipLeavesBag; // the glove's tip would otherwise follow the glove
};

namespace {

constexpr float kSnapWait = 0.8f;
constexpr float kSnipWait = 0.4f;
constexpr float kTipLifetime = 2;

// The order is fixed by play_anim to play_anim4, which take rows 0 to 3, and the routine names
// must match those in describe. The rows live as long as the program, so cutting can keep its
// reference to one across its waits.
constexpr std::array<hit_glue::Cut, 4> kCuts{{
    {"piping_glue", "play_anim", "Scissor_anim", "pCone1", nullptr, false},
    {"piping_water", "play_anim2", "Scissor_anim2", "pCone2", "Piping_baf_water", false},
    {"piping_color", "play_anim3", "Scissor_anim4", "pCone4", "Piping_baf_color", false},
    {"glove", "play_anim4", "Scissor_anim5", "pCone5", nullptr, true},
}};

}  // namespace

void hit_glue::describe(TypeBuilder<hit_glue>& t) {
  t.field("glueBtn", &hit_glue::glueBtn)
      .routine("play_anim", &hit_glue::play_anim)
      .routine("play_anim2", &hit_glue::play_anim2)
      .routine("play_anim3", &hit_glue::play_anim3)
      .routine("play_anim4", &hit_glue::play_anim4);
}

void hit_glue::onTriggerEnter(Collider& other) {
  GameObject& bag = other.gameObject();
  for (const Cut& cut : kCuts) {
    if (bag.name() != cut.bag) continue;
    lab::playTween(Ref<GameObject>(&gameObject()), "move_2");
    // Without its drag behaviour the scissors no longer follow the pointer, which would work
    // against the snapping tween.
    if (auto* drag = getComponent<drag_1>()) World::current().destroy(*drag);
    startRoutine(cut.routine);
    // Both colliders go off so that the same touch cannot start a second cut.
    if (auto* box = bag.getComponent<BoxCollider>()) box->setEnabled(false);
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    lab::playSound(lab::clip::kClick);
    return;
  }
}

Routine hit_glue::play_anim() { return cutting(kCuts[0]); }
Routine hit_glue::play_anim2() { return cutting(kCuts[1]); }
Routine hit_glue::play_anim3() { return cutting(kCuts[2]); }
Routine hit_glue::play_anim4() { return cutting(kCuts[3]); }

// Counted from the touch, the snip comes at 0.8 seconds, the tip drops at 1.2 and is destroyed at
// 3.2.
Routine hit_glue::cutting(const Cut& cut) {
  const Ref<GameObject> self(&gameObject());
  co_await seconds(kSnapWait);
  if (GameObject* snip = lab::find(cut.snip))
    if (auto* animator = snip->getComponent<Animator>()) animator->setEnabled(true);
  lab::playSound(lab::clip::kSnip);
  lab::playTween(self, "move_3");
  co_await seconds(kSnipWait);
  GameObject* tip = lab::find(cut.tip);
  if (tip && cut.tipLeavesBag)
    if (GameObject* lab = lab::find("Scene1")) tip->transform().setParent(&lab->transform());
  if (tip) {
    // The tip needs a body to fall, and one that already has a body keeps it.
    if (!tip->getComponent<Rigidbody>()) tip->addComponent<Rigidbody>();
    World::current().destroy(*tip, kTipLifetime);
  }
  lab::playTween(self, "move_4");
  lab::playTween(cut.bag, "rotate2");
  if (cut.swing) lab::playTween(cut.swing, "rotate_1");
  lab::playTween(cut.bag, "move_4");
  // The handle comes last, so no pour can start from it before the bag is cut.
  lab::setActive(glueBtn, true);
  if (GameObject* lab = lab::find("Scene1"))
    if (auto* controller = lab->getComponent<scene_1>()) lab::setActive(controller->ind, true);
}

REGISTER_TYPE(hit_glue);
