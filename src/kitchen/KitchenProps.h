#pragma once
// The kitchen's prop station: a slime cookie made with the hand-held props, one after another.
// The mold is tipped out onto the baking tray (the dough drops out of it), the spray can puts
// glitter on the dough, the rolling pin rolls it flat, the cutter cuts a star from it and the
// piping bag tops the star with cream. The props themselves are recipe tool drags (`Drag`, chosen
// by their object names); this station only follows their events, brings each prop in when the one
// before is done and tells the kitchen when the cookie is finished.

#include <string>

#include "kitchen/KitchenHandOn.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/pointer/GrabDrag.h"
#include "recipes/Drag.h"

class KitchenProps : public platform::Behaviour {
 public:
  enum class Step { Waiting, Mold, Spray, Roller, Cutter, PipingBag, Done };

  // The mold ("Mold") and its shadow ("MShadow"): the drag hides the shadow while the mold is held
  // and leaves it hidden when the mold is let go over the tray, which is how the station sees it.
  platform::Ref<Drag> mold;
  platform::Ref<platform::SpriteRenderer> moldShadow;
  // What the mold leaves on the tray (hidden until then), and in it the dough ("Dough") whose
  // animator rolls it flat.
  platform::Ref<platform::GameObject> moldDrop;
  platform::Ref<platform::Animator> dough;
  // The spray can ("Spray"): its glitter and sound start at the press; the drag stops them.
  platform::Ref<Drag> spray;
  platform::Ref<platform::ParticleSystem> sprayParticle;
  platform::Ref<platform::AudioSource> sprayMusic;
  platform::Ref<platform::SpriteRenderer> sprinkles;  // on the dough, thicker the longer it is sprayed
  platform::Vec2 sprayX{-2.5f, 2.5f};                 // where the can sprays onto the dough, world
  platform::Vec2 sprayY{-1.5f, 2};
  float sprayTime = 1.5f;                             // seconds of spraying for full glitter
  platform::Ref<Drag> roller;
  // The cutter ("Cutter") cuts when let go over the dough: it goes to cutSpot and leaves the cookie.
  platform::Ref<Drag> cutter;
  platform::Vec2 cutX{-2, 3};
  platform::Vec2 cutY{-2, 5};
  platform::Vec3 cutSpot;
  platform::Ref<platform::GameObject> cookie;
  // The piping bag ("PipingBag") grows the cream on the cookie ("TrayCream") up to full size.
  platform::Ref<Drag> pipingBag;
  platform::Ref<platform::GameObject> trayCream;
  platform::Ref<platform::ParticleSystem> partic;
  platform::AudioClipRef doneSound;  // heard as each prop is put away
  KitchenCall call = KitchenCall::MethodCall;
  platform::Ref<platform::GameObject> reciverObject;
  std::string MethodName = "PropsDone";

  static void describe(platform::TypeBuilder<KitchenProps>& t);
  void awake() override;
  void start() override;
  void onDestroy() override;
  void dump(nlohmann::json& out) const override;

  // Brings in the first prop (once; later calls change nothing).
  void Begin();
  Step step() const { return step_; }
  static const char* stepName(Step step);

 private:
  void follow(bool on);
  void next(float delay);
  bool ready(Step step) const;
  platform::GameObject* propOf(Step step) const;
  void done(Drag& prop, float hideAfter);

  void moldUp();
  platform::Routine CheckMoldPlaced();
  void sprayDown();
  void sprayMove();
  void sprayUp();
  void rollerMove();
  void rollerUp();
  void cutterUp();
  void cut();
  void bagMove();
  void bagUp();
  bool rolled() const;
  bool creamFull() const;
  bool glitterFull() const;

  Step step_ = Step::Waiting;
};
