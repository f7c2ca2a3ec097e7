/*
 * Declares a behaviour whose lifecycle methods append to the journal, while its public fields can
 * be set up and read directly by tests.
 */
#pragma once
// A behaviour that writes every lifecycle moment it sees into one shared journal.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

std::vector<std::string>& journal();

class Recorder : public platform::Behaviour {
 public:
  std::string tag = "r";
  platform::Ref<platform::GameObject> partner;
  int received = 0;
  // Incremented before the journal check, so 1 marks the first update and its late update.
  int updates = 0;
  bool singleton = false;

  static void describe(platform::TypeBuilder<Recorder>& t);
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;
  void Hello();
  void Count(int n);

  static Recorder* instance;
};
