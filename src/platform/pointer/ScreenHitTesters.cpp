/*
 * Holds one process-wide list of press testers, created on first use so that registration does not
 * depend on static initialisation order; asking stops at the first yes.
 */
#include "platform/pointer/ScreenHitTesters.h"

#include "platform/pointer/ProviderList.h"

namespace platform {

namespace {
ProviderList<bool(Vec2)>& testers() {
  static ProviderList<bool(Vec2)> list;
  return list;
}
}  // namespace

int ScreenHitTesters::add(Tester tester) { return testers().add(std::move(tester)); }
void ScreenHitTesters::remove(int id) { testers().remove(id); }
bool ScreenHitTesters::takes(Vec2 screenPoint) { return testers().firstAnswer<bool>(screenPoint); }

}  // namespace platform
