/*
 * Holds no on or off value of its own: isOn asks the application or the player settings each time,
 * Toggle writes the opposite back to the same place, and show paints the knob and the text from
 * what isOn then says. A change made elsewhere therefore appears at the next frame.
 */
#include "SettingToggle.h"

#include "platform/app/Application.h"
#include "platform/app/PlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

const Color kOn{0.36f, 0.82f, 0.45f, 1};
const Color kOff{0.72f, 0.72f, 0.78f, 1};
constexpr float kKnobTravel = 34;  // canvas units either side of the switch's middle

// Full screen is not a stored setting and must be handled before calling this, as the default
// would turn it into Ads.
PlayerSetting stored(SettingToggle::Setting s) {
  switch (s) {
    case SettingToggle::Setting::Music: return PlayerSetting::Music;
    case SettingToggle::Setting::Sounds: return PlayerSetting::Sounds;
    case SettingToggle::Setting::Haptics: return PlayerSetting::Haptics;
    default: return PlayerSetting::Ads;
  }
}

}  // namespace

void SettingToggle::describe(TypeBuilder<SettingToggle>& t) {
  t.enumField("setting", &SettingToggle::setting, {"music", "sounds", "haptics", "ads", "fullscreen"})
      .field("knob", &SettingToggle::knob)
      .field("state", &SettingToggle::state)
      .op("Toggle", &SettingToggle::Toggle);
}

bool SettingToggle::isOn() const {
  return setting == Setting::Fullscreen ? Application::isFullscreen() : PlayerSettings::on(stored(setting));
}

void SettingToggle::Toggle() {
  // Taken from the state in force now, so a press flips what the player sees even if something
  // else changed it.
  const bool now = !isOn();
  if (setting == Setting::Fullscreen) Application::setFullscreen(now);
  else PlayerSettings::set(stored(setting), now);
  show();
}

void SettingToggle::start() { show(); }

// Full screen also changes with F11, so the row follows what is, not what it last set.
void SettingToggle::update() { show(); }

void SettingToggle::show() {
  const bool on = isOn();
  if (ui::Image* k = knob.get()) {
    k->color = on ? kOn : kOff;
    // Only x is set, so the knob keeps its height; it sits at 34 when on and at -34 when off, 68
    // units apart.
    if (auto* rect = k->gameObject().getComponent<ui::RectTransform>()) rect->anchoredPosition.x = on ? kKnobTravel : -kKnobTravel;
  }
  if (ui::Text* s = state.get()) s->text = on ? "On" : "Off";
}

REGISTER_TYPE(SettingToggle);
