#pragma once
// The grown-ups' corner on the title screen: a small gear that must be held, then the parental
// gate, then a panel of settings (music, sounds, haptics, ads, full screen) and "start again",
// which after a confirmation forgets everything the child has unlocked.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

class GrownUpsCorner : public platform::Behaviour {
 public:
  static constexpr float kHoldSeconds = 2.0f;

  platform::Ref<platform::GameObject> gear;         // held to open the corner
  platform::Ref<platform::ui::Image> holdRing;      // fills while the gear is held
  platform::Ref<platform::GameObject> panel;        // the settings
  platform::Ref<platform::GameObject> confirm;      // "Start again?" with yes and no

  static void describe(platform::TypeBuilder<GrownUpsCorner>& t);
  void start() override;
  void update() override;

  // Asks the gate, then shows the settings.
  void Open();
  void Close();
  void StartAgain();
  void ConfirmStartAgain();
  void CancelStartAgain();

 private:
  bool gearHeld() const;
  void showRing(float amount);

  float held_ = 0;
  bool fired_ = false;  // one opening per hold
};
