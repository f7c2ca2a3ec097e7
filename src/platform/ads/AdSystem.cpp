/*
 * Ties the static ad state to the life of this system: building and destroying it both reset the
 * provider, so queued requests and completions do not carry over. The "ad" script command ends a
 * rewarded video early.
 */
#include "platform/ads/AdSystem.h"

#include "platform/ads/AdProvider.h"
#include "platform/runner/ScriptCommands.h"
#include "platform/runner/ScriptRunner.h"

namespace platform {

AdSystem::AdSystem(World&) { AdProvider::reset(); }
AdSystem::~AdSystem() { AdProvider::reset(); }

void AdSystem::animate() { AdProvider::step(); }

REGISTER_SYSTEM(AdSystem);

namespace {
std::string endVideo(const std::vector<std::string>& args, ScriptRunner&) {
  if (args.size() != 1 || (args[0] != "watch" && args[0] != "skip")) return "usage: ad watch|skip";
  if (!AdProvider::endRewardedVideo(args[0] == "watch")) return "ad: no rewarded video is showing";
  return {};
}
}  // namespace

REGISTER_SCRIPT_COMMAND("ad", endVideo);

}  // namespace platform
