#pragma once
// The loading screen: the bar fills frame by frame, an interstitial three quarters of the way,
// a 3 s pause, then the next scene chosen from what the current scene holds.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class FadeScreen : public platform::Behaviour {
 public:
  bool show_it = false;
  bool go_next = false;
  bool fill_bar = false;

  static void describe(platform::TypeBuilder<FadeScreen>& t);
  void start() override;
  void update() override;
  platform::Routine play_it();

 private:
  void requestInterstitial();
  void requestNextScene();
};
