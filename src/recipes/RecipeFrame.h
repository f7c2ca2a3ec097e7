#pragma once
// What the recipe-type scenes share: the bowl that pours the slime out, the hands sliding in, the
// progress bar "InnerBar", the burst of slime pieces, the end buttons with one interstitial per
// visit, the glow, Home, Rate and Back, and the escape key. Each scene's controller derives from
// it and keeps its own operation names; the values that differ between scenes are passed in.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "recipes/SceneObjects.h"
#include "shell/ActivityController.h"
#include "shell/SceneNames.h"

// Home and Back are the activity base's: Home to the title, Back to the recipe selection.
class RecipeFrame : public ActivityController {
 public:
  bool showAds = false;

  explicit RecipeFrame(std::string owner) : objects_(std::move(owner)) { backScene = SceneNames::kRecipeSelection; }

  // The frame's own operations, bound by every scene that has them.
  void BowlClick();
  platform::Routine GlowBtn();

 protected:
  struct ExtractSteps {
    float jumpSeconds = 0.5f;
    float settleSeconds = 0;  // 0: no extra move onto the landing point
    bool barActiveOnBowlExit = false;
    std::vector<std::pair<std::string, platform::Vec3>> hands;
  };

  // Binds the frame operations of a controller type.
  template <class C>
  static void describeFrame(platform::TypeBuilder<C>& t) {
    t.op("BowlClick", static_cast<void (C::*)()>(&RecipeFrame::BowlClick))
        .op("Home", static_cast<void (C::*)()>(&ActivityController::Home))
        .op("Back", static_cast<void (C::*)()>(&ActivityController::Back))
        .routine("GlowBtn", static_cast<platform::Routine (C::*)()>(&RecipeFrame::GlowBtn));
  }

  virtual void onBowlEmptied() {}  // the bowl's shrink tween ended
  virtual void onBowlGone() {}     // the bowl's exit tween ended (when asked for)

  const std::string& owner() const;
  platform::SpriteRef colourSprite(const std::vector<platform::SpriteRef>& list) const;
  void setSprite(const std::string& object, const platform::SpriteRef& sprite);
  void setSortingOrder(const std::string& object, int order);
  void setButtonEnabled(const std::string& object, bool enabled);
  void moveLocal(const std::string& object, platform::Vec3 to, float seconds, float delay = 0);
  // Out of the view past the object's exit edge (its ViewEdgePark), or to `fallback` without one.
  void moveOut(const std::string& object, platform::Vec3 fallback, float seconds, float delay = 0);
  void fillBar(float amount, float seconds);
  void showBar(platform::GameObject* bar, bool shown);
  void extractFromBowl(const ExtractSteps& steps);
  // Five pieces of the slime jump out of where the anchor object is.
  void blast(const std::string& anchor, const std::vector<platform::SpriteRef>& layer,
             const platform::TemplateRef& piece, platform::Ref<platform::GameObject>& made);
  void requestInterstitialOnce();
  void rateFixedPage();
  void rateByIdentifier();
  bool escapeHeld() const;

  SceneObjects objects_;
};

// A field of the frame listed among a controller's own fields.
template <class C, class M>
M C::*frameField(M RecipeFrame::*member) {
  return static_cast<M C::*>(member);
}
