/*
 * Swaps the store file under a test world and rebuilds the world on it. In both the constructor
 * and restart the old world goes first, so its objects are destroyed while the store is still
 * open, and the new one gets its frame once the store is ready.
 */
#include "AdsTestWorld.h"

#include "platform/app/PlayerSettings.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"

using namespace platform;

AdsTestWorld::AdsTestWorld() : storePath((assets.path() / "store.sqlite").string()) {
  world.reset();
  Store::close();
  Store::open(storePath);
  PlayerSettings::reset();  // what this store holds
  world = std::make_unique<World>();
  frames(1);
}

void AdsTestWorld::restart() {
  world.reset();
  Store::close();
  Time::reset();
  Store::open(storePath);
  PlayerSettings::reset();  // what this store holds
  world = std::make_unique<World>();
  frames(1);
}

AdsHandler& AdsTestWorld::startFacade(bool bannerTop) {
  auto* facade = world->createObject("Ads").addComponent<AdsHandler>();
  // Must be set before the frame in which start shows the banner.
  facade->bannerPositionTop = bannerTop;
  frames(1);
  return *facade;
}

std::vector<std::string> AdsTestWorld::requested(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& line : trace.of("ad", "show"))
    if (line["kind"] == kind) out.push_back(line["network"]);
  return out;
}
