/*
 * Filters the nozzle's trigger and collision contacts and feeds what remains into one shared
 * count. Both kinds of contact raise the same hitCount, which drives the bar and, at kTargets,
 * hands over to the scene's SplineTester.
 */
#include "cream/CreamCompletionCheck.h"

#include <array>
#include <string_view>

#include "audio/SoundManager.h"
#include "cream/SplineTester.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

// What the nozzle brushes past without counting: the cake's own parts and the table.
constexpr std::array<std::string_view, 3> kTriggerExcluded{"hert ice cream", "heart plan", "MoveObj"};
constexpr std::array<std::string_view, 3> kCollisionExcluded{"Background", "Plane (1)", "Bowl"};

template <size_t N>
bool named(const GameObject& g, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names)
    if (g.name() == n) return true;
  return false;
}

}  // namespace

void CreamCompletionCheck::describe(TypeBuilder<CreamCompletionCheck>& t) {
  t.field("hitCount", &CreamCompletionCheck::hitCount)
      .field("FillBar", &CreamCompletionCheck::FillBar)
      .field("tubeSound", &CreamCompletionCheck::tubeSound);
}

// Names are matched exactly, so a scene object that is renamed out of the list starts to count as
// a target and is hidden on touch.
void CreamCompletionCheck::onTriggerEnter(Collider& other) {
  Log::info("Hit Collid ");
  GameObject& target = other.gameObject();
  if (named(target, kTriggerExcluded) || target.compareTag("CreamLayer")) return;
  count(target);
}

void CreamCompletionCheck::onCollisionEnter(const Collision& collision) {
  Log::info("Hit Collid collision");
  GameObject& target = collision.gameObject();
  if (named(target, kCollisionExcluded) || target.compareTag("Finish")) return;
  count(target);
}

void CreamCompletionCheck::count(GameObject& target) {
  ++hitCount;
  // The bar is optional and counting goes on without it. The casts keep the fraction: 10 hits give
  // 10/40 = 0.25, where integer division would stay 0 until the last target.
  if (GameObject* bar = FillBar.get())
    if (auto* image = bar->getComponent<ui::Image>())
      image->fillAmount = static_cast<float>(hitCount) / static_cast<float>(kTargets);
  // Hiding the target is what keeps it from being counted again; no list of touched targets is
  // kept.
  target.setActive(false);
  if (hitCount >= kTargets) {
    Log::info("StopCreaming");
    if (auto* tester = World::current().findObjectOfType<SplineTester>()) tester->OffPipingBag();
  }
  // Runs for the finishing hit too. Targets hit in quick succession share one run of the clip
  // instead of restarting it.
  SoundManager::PlaySfxInDrag(tubeSound);
}

REGISTER_TYPE(CreamCompletionCheck);
