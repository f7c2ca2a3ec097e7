#pragma once
// A world whose store is a file, so a test can close the game and launch it again, with the ad
// lines and the log captured.

#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "ads/AdsHandler.h"

class AdsTestWorld : public testing_support::WorldTest {
 protected:
  AdsTestWorld();

  // Ends this run and starts a new one on the same store file.
  void restart();
  // A facade on an object of the scene, after its first frame.
  AdsHandler& startFacade(bool bannerTop = false);
  // The networks of the ad requests of one kind ("interstitial", "rewarded"), in order.
  std::vector<std::string> requested(const std::string& kind) const;

  std::string storePath;
  testing_support::TraceCapture trace;
  testing_support::LogCapture log;
};
