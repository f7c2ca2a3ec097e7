#pragma once
// The shared base of activity scene controllers: the slime to colour and the colour the player
// chose, where Back leads, the Home, Back and Restart actions buttons call, and the steps an
// activity takes as it starts. A controller keeps its own class and operation names and uses
// as much of this as fits; an action it means differently is an override.
//
//   class Bubbles : public ActivityController {
//    public:
//     std::vector<platform::MaterialRef> bubbleMat;  // by colour number - 1
//     static void describe(platform::TypeBuilder<Bubbles>& t) {
//       t.inherit<ActivityController>()  // fields "slime", "backScene"; ops "Home", "Back", "Restart"
//           .field("bubbleMat", &Bubbles::bubbleMat);
//     }
//     void start() override {
//       paint(slime.get(), chosenMaterial(bubbleMat, "bubbleMat"));
//       pauseMusic();
//     }
//   };
//
// A controller whose buttons carry other names, or that wants only some of the base's fields in
// its scene data, skips `inherit` and registers what it uses itself:
//   t.op("GameReset", &ActivityController::Restart)
//    .field<platform::Ref<platform::GameObject>>("slime", &ActivityController::slime);
// An action that means something else in a scene is an override (`void Back() override`).
// A fixed Back is a default set in the constructor (a recipe scene: `backScene = "SlimeSelection"`,
// colours by `ColourFrom::Recipe`); scene data may still set it where the type inherits the fields.
// How colour numbers index palettes is written down once, in shell/Session.h.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "shell/Session.h"

class ActivityController : public platform::Behaviour {
 public:
  // Whose colour choice the scene shows.
  enum class ColourFrom {
    Recipe,  // the first recipe's: GameManager.ItemColorSelect
    Lab,     // the lab's (or the soap scene's): scene_1.clrVal, with scene_1.nameColor
  };

  platform::Ref<platform::GameObject> slime;  // the slime to colour, when there is one
  std::string backScene;                      // where Back leads; empty: back as from a lab activity

  static void describe(platform::TypeBuilder<ActivityController>& t);

  // Home with click: "SlimePunch", music "Bg" again, the title screen.
  virtual void Home();
  // "SlimePunch" and backScene; without one, as from a lab activity (home_script::BackFromActivity).
  virtual void Back();
  // The active scene again, by its build index.
  virtual void Restart();

 protected:
  // The colour number the player chose.
  static int chosenColour(ColourFrom from);
  // True when the lab's choice is from the magnetic palette (scene_1.nameColor is "Magnatic").
  static bool magneticChosen();

  // The usual rule: the magnetic palette (counted from 0) when the lab's choice is magnetic,
  // else the chosen colour of `ordinary` (counted from 1). Out of range: the first, with a
  // warning naming `what`.
  platform::MaterialRef chosenMaterial(const std::vector<platform::MaterialRef>& ordinary, const std::string& what,
                                       ColourFrom from = ColourFrom::Lab) const;
  // The chosen colour of an ordinary list, never the magnetic palette.
  static platform::MaterialRef ordinaryMaterial(const std::vector<platform::MaterialRef>& list, const std::string& what,
                                                ColourFrom from = ColourFrom::Lab);
  // The lab's colour from the magnetic palette (the ColorMaterialList on this object); null,
  // with a warning, when the object has none.
  platform::MaterialRef magneticMaterial(PaletteBase base = PaletteBase::FromZero) const;
  // Gives the object's renderer (any kind) the material; nothing happens for a null one.
  static void paint(platform::GameObject* object, const platform::MaterialRef& material);

  // Start of an activity: the menu music fades out over half a second.
  static void pauseMusic();
  // Start of an activity that plays without the banner.
  static void hideBanner();
};
