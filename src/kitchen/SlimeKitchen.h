#pragma once
// The slime kitchen: a cooking-style slime treat from the first ingredient to the last bite. Each
// station's completion brings in the next: ingredients into the bowl, eggs, the hand mixer and the
// stirring spoon (the bowl's contents turn into slime as they stir), the spoon filling the molds,
// the molds shaken out onto the plate, a slime cookie made with the
// mold, spray can, rolling pin, cutter and piping bag, cream painted over the treat, then bites, and a restart
// button. Home, Back (to the activity selection) and Restart are the activity base's.

#include <string>
#include <vector>

#include "kitchen/Drag2d.h"
#include "kitchen/EatScript.h"
#include "kitchen/KitchenProps.h"
#include "kitchen/TouchMasking.h"
#include "platform/animation/Animator.h"
#include "shell/ActivityController.h"
#include "shell/SceneNames.h"
#include "platform/core/TypeRegistry.h"

class SlimeKitchen : public ActivityController {
 public:
  SlimeKitchen() { backScene = SceneNames::kActivitySelection; }

  // Station groups, parked off screen until their turn; each comes in to stationAt (a little right
  // of the origin, so what a station sends to x = 10 when done is out of sight).
  platform::Ref<platform::GameObject> eggs;
  platform::Ref<platform::GameObject> mixing;
  platform::Ref<platform::GameObject> molds;
  platform::Ref<platform::GameObject> props;  // the prop station's group and its controller
  platform::Ref<KitchenProps> propsStation;
  platform::Ref<platform::GameObject> decorating;
  platform::Ref<platform::GameObject> eating;
  platform::Vec3 stationAt;
  platform::Ref<platform::GameObject> finish;  // the restart button, hidden until the treat is served
  // The plate the molds are shaken out onto: beside the bowl while molding, in the middle after.
  platform::Ref<platform::GameObject> serving;
  platform::Vec3 servingAside{-5.2f, -3.2f, 0};
  platform::Vec3 servingCentre{0, -2.7f, 0};
  float servingCentreScale = 1.3f;
  // The bowl and what changes in it while it is stirred.
  platform::Ref<platform::GameObject> bowl;
  platform::Ref<platform::GameObject> bowlSlime;  // fades in as the mix turns into slime
  platform::Ref<platform::Animator> mixerStir;     // the hand mixer's stirring animator
  platform::Ref<platform::Animator> spoonStir;     // the stirring spoon's animator
  // Cream painting: the reporting drag on the treat, the piping bag that follows it, the hint hand.
  platform::Ref<Drag2d> creamDrag;
  platform::Ref<TouchMasking> creamPainter;          // off until the decorating station
  platform::Ref<platform::GameObject> checkpoints;  // the painting checkpoints, put away when done
  platform::Ref<EatScript> eater;                    // off until the treat is served
  platform::Ref<platform::GameObject> pipingBag;
  platform::Ref<platform::GameObject> hintHand;
  // The player's slime colour: one material per colour number, and the slime-only sprites and slime
  // drops tinted with it (each keeps its own alpha, which the stations fade).
  std::vector<platform::MaterialRef> slimeColours;
  std::vector<platform::Ref<platform::GameObject>> slimeParts;

  static void describe(platform::TypeBuilder<SlimeKitchen>& t);
  void start() override;
  void onDestroy() override;
  void dump(nlohmann::json& out) const override;

  // Station completions (messages from the stations).
  void IngredientsDone();
  void EggsDone();
  void MixingDone();
  void MoldsDone();
  void PropsDone();
  void CreamDone();

  // Share of the slime made by stirring, 0 to 1.
  float slimeShare() const;
  const std::string& station() const { return station_; }

 private:
  void bringIn(const platform::Ref<platform::GameObject>& group, const char* name);
  void bringIn(const platform::Ref<platform::GameObject>& group, const char* name, platform::Vec3 home);
  void sendAway(const platform::Ref<platform::GameObject>& group);
  void showStirring();
  platform::Routine FollowStirring();
  void creamDown();
  void creamMove();
  void creamUp();
  void follow(platform::GameObject& object, platform::Vec3 at);
  void tintSlime();

  std::string station_ = "Ingredients";
  bool creamDone_ = false;
  bool decorating_ = false;
};
