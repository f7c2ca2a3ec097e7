/*
 * Carries a held kitchen tool with the pointer and turns its movement into recipe progress. A
 * press records the grab, a drag event places the tool and hands the position to stepAt(), and a
 * release settles what the tool leaves behind; the object's name selects the behaviour in all
 * three. Mixing keeps no step counter: the scale, alpha and position of the bowl's layers in the
 * scene are themselves the state, and drag events push them on until the recipe completes. Once
 * removeSelf() has set removed_, the three pointer handlers return at once.
 */
#include "recipes/Drag.h"

#include "audio/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/ViewEdgePark.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include <algorithm>
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "recipes/Screen4.h"
#include "recipes/Screen5.h"
#include "recipes/SlimeScene2.h"
#include "shell/SceneNames.h"

using namespace platform;

namespace {

// The areas are compared with the tool's world position, so moving the bowl, dough or tray in a
// scene calls for matching numbers here.
constexpr DropArea kMixArea{{-4, 2}, {-6, 1}};
constexpr DropArea kRollerArea{{-2, 2}, {-3, 0.5f}};
constexpr DropArea kBottleArea{{-3, 3}, {-3, 2}};
constexpr DropArea kPipingArea{{-2, 1}, {-2, 1.5f}};
constexpr DropArea kMoldArea{{-2, 2}, {-3.5f, -0.5f}};
// Scale added per drag event over the tray: from 0.7, for example, about 100 events bring it to 1.
constexpr float kTrayGrowth = 0.003f;

bool insideCutter(float x, float y) { return -2 < x && x < 3 && -2 < y; }

template <class T>
T* sceneController() {
  return World::current().findObjectOfType<T>();
}

// The shadow may be a sprite or a mesh.
void showRenderer(SceneObjects& objects, const std::string& name, bool shown) {
  GameObject* o = objects.find(name);
  if (!o) return;
  if (auto* s = o->getComponent<SpriteRenderer>()) s->setEnabled(shown);
  if (auto* r = o->getComponent<Renderer>()) r->setEnabled(shown);
}

// A missing sprite counts as fully opaque, so a fade that runs until alpha 1 does not wait for it.
float alphaOf(SpriteRenderer* s) { return s ? s->color.a : 1; }
// Replaces the whole colour, so a tint the sprite had before turns white.
void setAlpha(SpriteRenderer* s, float a) {
  if (s) s->color = {1, 1, 1, a};
}

}  // namespace

void Drag::describe(TypeBuilder<Drag>& t) {
  t.field("screenPoint", &Drag::screenPoint).field("offset", &Drag::offset).field("f_barFilling", &Drag::f_barFilling);
}

// Exact match on the object's name, odd spellings included. A renamed object becomes Other, which
// can still be dragged but has no step of its own.
Drag::Tool Drag::tool() const {
  const std::string& n = gameObject().name();
  if (n == "BotleColor") return Tool::ColourBottle;
  if (n == "MHand1") return Tool::FirstMixHand;
  if (n == "Hand1") return Tool::MixHand;
  if (n == "Hand121") return Tool::SingleMixHand;
  if (n == "Mold") return Tool::Mold;
  if (n == "Spray") return Tool::Spray;
  if (n == "Roller") return Tool::Roller;
  if (n == "Cutter") return Tool::Cutter;
  if (n == "PipingBag") return Tool::PipingBag;
  return Tool::Other;
}

// Leaves out SingleMixHand, so that hand is not clamped in onPointerDrag().
bool Drag::isMixHand() const { return tool() == Tool::FirstMixHand || tool() == Tool::MixHand; }

void Drag::onPointerDown() {
  if (removed_) return;
  grab_.begin(transform().position(), Input::mousePosition(), screenPoint.z);
  offset = grab_.offset();
  Cursor::setVisible(false);
  ActionDownEvent.raise();
  SoundManager::PlaySfx("Click1");
  switch (tool()) {
    case Tool::Mold:
      showRenderer(objects_, "MShadow", false);
      transform().rotate(Vec3{0, 0, 45}, Space::Self);
      break;
    case Tool::ColourBottle:
      // The panel is off while the bottle is held. onPointerUp() turns it on again only if the
      // bottle was let go before it poured.
      if (auto* scene = sceneController<SlimeScene2>()) scene->PanelOff();
      break;
    case Tool::FirstMixHand:
      if (auto* animator = objects_.component<Animator>("MHand1")) animator->setBool("Mix", true);
      break;
    default:
      break;
  }
}

void Drag::onPointerDrag() {
  if (removed_) return;
  const Vec3 p = grab_.follow(Input::mousePosition(), screenPoint.z);
  float x = p.x, y = p.y;
  if (isMixHand()) {
    // Keeps the hand over the bowl: a pointer that would put it at (3.4, 0) leaves it at (2, -2).
    // The clamped values are also what stepAt() receives.
    x = std::clamp(x, -2.0f, 2.0f);
    y = std::clamp(y, -4.0f, -2.0f);
  }
  const Vec3 to{x, y, p.z};
  // Only a real move counts as a change: a hand held still does not mix.
  if (to != transform().position()) transform().setPosition(to);
  ActionMoveEvent.raise();
  stepAt(x, y);
}

void Drag::stepAt(float x, float y) {
  switch (tool()) {
    case Tool::Roller:
      if (auto* dough = objects_.component<Animator>("Dough")) {
        // Leaving the area clears the flag at once, but it is set only from the Idle state, so
        // drag events during a roll do not trigger it again.
        if (!kRollerArea.contains(x, y)) dough->setBool("Dough", false);
        else if (dough->currentState().isName("Idle")) dough->setBool("Dough", true);
      }
      break;
    case Tool::Cutter:
      (void)insideCutter(x, y);  // the cutter only follows the finger; its cut is the scene's
      break;
    case Tool::ColourBottle:
      if (kBottleArea.contains(x, y)) {
        if (auto* scene = sceneController<SlimeScene2>()) scene->ColorDrop();
        // Makes the pour happen once; otherwise each further drag event inside the area would call
        // ColorDrop() again.
        removeSelf();
      }
      break;
    case Tool::PipingBag:
      if (kPipingArea.contains(x, y)) {
        if (GameObject* tray = objects_.find("TrayCream")) {
          const Vec3 s = tray->transform().localScale();
          if (s.x < 1) tray->transform().setLocalScale({s.x + kTrayGrowth, s.y + kTrayGrowth, 0});
          else removeSelf();
        }
      }
      break;
    case Tool::FirstMixHand:
      // Clearing the flag uses up the move, so the next step has to wait for another change of
      // position.
      if (kMixArea.contains(x, y) && transform().hasChanged) {
        transform().hasChanged = false;
        mixFirstRecipe();
      }
      break;
    case Tool::MixHand:
    case Tool::SingleMixHand:
      // There is no hasChanged test for these two hands: a drag event inside the area advances the
      // mix even at an unchanged position.
      if (kMixArea.contains(x, y)) mixRecipe();
      break;
    default:
      break;
  }
}

// Performs one step of three stages: MBMix1 grows to x scale 1, then fades in, then MBMix2 rises
// to y = 0 while it fades in. A stage is passed over once its value is reached, so the order of
// the branches is the order of the recipe. Without MBMix1 the last stage starts directly.
void Drag::mixFirstRecipe() {
  GameObject* half = objects_.find("MBMix1");
  GameObject* done = objects_.find("MBMix2");
  auto* halfSprite = objects_.component<SpriteRenderer>("MBMix1");
  auto* doneSprite = objects_.component<SpriteRenderer>("MBMix2");
  if (half && half->transform().localScale().x < 1) {
    const Vec3 s = half->transform().localScale();
    half->transform().setLocalScale({s.x + 0.005f, s.y + 0.007f, 0});
  } else if (halfSprite && alphaOf(halfSprite) < 1) {
    setAlpha(halfSprite, alphaOf(halfSprite) + 0.006f);
  } else {
    if (done && done->transform().localPosition().y < 0)
      done->transform().setLocalPosition({0, done->transform().localPosition().y + 0.01f, 0});
    // Tested before the fade advances: from alpha 0, at 0.004 a step, about 250 steps fill it and
    // the following one completes. The return skips the bar and sound calls below because
    // completeFirstRecipe() makes its own.
    if (!doneSprite || alphaOf(doneSprite) >= 1) {
      completeFirstRecipe();
      return;
    }
    setAlpha(doneSprite, alphaOf(doneSprite) + 0.004f);
  }
  // A step is worth 0.1 of the 60 units in kBarUnits, so 600 steps would fill the bar.
  f_barFilling += 0.1f;
  showMixProgress();
  playMixingSound();
}

void Drag::completeFirstRecipe() {
  removeSelf();
  if (auto* animator = objects_.component<Animator>("MHand1")) animator->setBool("Mix", false);
  ViewEdgePark::moveOut(gameObject(), {0, -14, 0}, 1);
  // The delay lets the hand's exit, which also takes 1 second, end before the button slides in.
  if (GameObject* next = objects_.find("NextBtn")) Tween::moveLocalTo(*next, {2.19f, -2.13f, 0}, 1).delay(1);
  SoundManager::StopSfx();
  if (auto* scene = sceneController<SlimeScene2>()) scene->HideBar();
  showMixProgress();
  playMixingSound();
}

// Growth and fade of MBMix3 advance in the same step, and completion is reached only while its x
// scale is below 1. From alpha 0 the fade takes about 200 steps, in which the scale gains 0.8, so
// the layer has to start below about 0.2.
void Drag::mixRecipe() {
  GameObject* big = objects_.find("MBMix3");
  GameObject* small = objects_.find("MBMix2");
  if (big && big->transform().localScale().x < 1) {
    const Vec3 b = big->transform().localScale();
    big->transform().setLocalScale({b.x + 0.004f, b.y + 0.004f, 0});
    if (small) {
      const Vec3 s = small->transform().localScale();
      // MixHand shrinks MBMix2 evenly, while SingleMixHand widens and flattens it.
      small->transform().setLocalScale(tool() == Tool::MixHand ? Vec3{s.x - 0.002f, s.y - 0.002f, 0}
                                                               : Vec3{s.x + 0.002f, s.y - 0.004f, 0});
    }
    auto* bigSprite = objects_.component<SpriteRenderer>("MBMix3");
    if (bigSprite && alphaOf(bigSprite) < 1) {
      setAlpha(bigSprite, alphaOf(bigSprite) + 0.005f);
      if (tool() == Tool::SingleMixHand)
        if (auto* smallSprite = objects_.component<SpriteRenderer>("MBMix2"))
          setAlpha(smallSprite, alphaOf(smallSprite) - 0.001f);
    } else {
      completeRecipe();
    }
  }
  playMixingSound();
}

void Drag::completeRecipe() {
  removeSelf();
  ViewEdgePark::moveOut(gameObject(), {0, -14, 0}, 1);
  if (GameObject* small = objects_.find("MBMix2")) small->transform().setLocalScale({0, 0, 0});
  // The same hand names serve several scenes, so the active scene decides who carries on: Screen5,
  // Screen4 or, in the others, the next button.
  const std::string scene = SceneManager::activeScene().name;
  if (scene == SceneNames::kRecipes[2]) {
    if (auto* c = sceneController<Screen5>()) c->HandCall();
  } else if (scene == SceneNames::kRecipes[1]) {
    if (auto* c = sceneController<Screen4>()) c->BarActive();
  } else {
    if (GameObject* next = objects_.find("NextBtn")) Tween::moveLocalTo(*next, {2.19f, -2.13f, 0}, 1).delay(1);
    if (tool() == Tool::SingleMixHand)
      if (auto* stars = objects_.component<ParticleSystem>("StarParicle")) stars->Play();
  }
}

void Drag::showMixProgress() {
  if (GameObject* inner = World::current().find("InnerBar")) Tween::fillTo(*inner, f_barFilling / kBarUnits, 0.5f);
}

// Runs at each mixing step, so a sound that is already playing is left alone instead of starting
// over.
void Drag::playMixingSound() {
  if (auto* sound = objects_.component<AudioSource>("SlimeMixing"))
    if (!sound->isPlaying()) sound->play();
}

void Drag::stopMixingSound() {
  if (auto* sound = objects_.component<AudioSource>("SlimeMixing"))
    if (sound->isPlaying()) sound->stop();
}

void Drag::removeSelf() {
  // Takes effect at the end of the frame; until then nothing more reaches this tool.
  removed_ = true;
  Cursor::setVisible(true);  // every removal comes while the tool is held, and its release will not arrive
  // Passes the component, not gameObject(): both completion methods still slide the object out of
  // view after this call.
  World::current().destroy(*this);
}

void Drag::onPointerUp() {
  if (removed_) return;
  Cursor::setVisible(true);
  ActionUpEvent.raise();
  switch (tool()) {
    case Tool::Mold: {
      const Vec3 at = transform().position();
      // A mold released inside the area stays where it was put; outside, it glides back to its
      // place and gets its shadow again.
      if (!kMoldArea.contains(at.x, at.y)) {
        Tween::moveLocalTo(gameObject(), {-1.75f, 0.07f, 0}, 0.3f);
        showRenderer(objects_, "MShadow", true);
      }
      break;
    }
    case Tool::Spray:
      transform().rotate(Vec3{0, 0, -45}, Space::Self);
      Tween::moveLocalTo(gameObject(), {1.75f, 1, 0}, 0.3f);
      if (auto* p = objects_.component<ParticleSystem>("SprayParticle")) p->Stop();
      if (auto* music = objects_.component<AudioSource>("SprayMusic"))
        if (music->isPlaying()) music->stop();
      break;
    case Tool::ColourBottle:
      if (auto* scene = sceneController<SlimeScene2>()) scene->PanelOn();
      break;
    case Tool::FirstMixHand:
      if (auto* animator = objects_.component<Animator>("MHand1")) animator->setBool("Mix", false);
      stopMixingSound();
      break;
    case Tool::MixHand:
      stopMixingSound();
      break;
    default:
      break;
  }
}

REGISTER_TYPE(Drag);
