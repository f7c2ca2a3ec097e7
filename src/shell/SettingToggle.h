#pragma once
// One row of the grown-ups' corner: a setting (music, sounds, haptics, ads, or the window's full
// screen) turned on and off by its button, its switch showing the state as it is now.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SettingToggle : public platform::Behaviour {
 public:
  enum class Setting { Music, Sounds, Haptics, Ads, Fullscreen };

  Setting setting = Setting::Music;
  platform::Ref<platform::ui::Image> knob;   // the switch: green and to the right when on
  platform::Ref<platform::ui::Text> state;   // "On" / "Off"

  static void describe(platform::TypeBuilder<SettingToggle>& t);
  void start() override;
  void update() override;

  bool isOn() const;
  void Toggle();

 private:
  void show();
};
