/*
 * Leads the player through a chain of steps: glue taps, wash taps, held foam, a colour choice, the
 * pour and the mixing strokes. Each finished step moves the next tool in or opens the next panel,
 * so the order lives in these handlers and not in a central state. isclick locks the glue, wash
 * and colour steps while their animations run, ShaveClick means the can is being held, and
 * handHits locks the mixing. The chosen number travels from colorBottleSelection to ColorDrop
 * through GameManager.
 */
#include "recipes/SlimeScene2.h"

#include "ads/AdsHandler.h"
#include "audio/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/ViewEdgePark.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/SpriteButton.h"
#include "recipes/RecipeColour.h"
#include "shell/GameManager.h"

using namespace platform;

void SlimeScene2::describe(TypeBuilder<SlimeScene2>& t) {
  t.field("LoadingScene", &SlimeScene2::LoadingScene)
      .field("mixingBar", &SlimeScene2::mixingBar)
      .field("count", &SlimeScene2::count)
      .field("clickClueCount", &SlimeScene2::clickClueCount)
      .field("clickcountWash", &SlimeScene2::clickcountWash)
      .field("clickcountShave", &SlimeScene2::clickcountShave)
      .field("isclick", &SlimeScene2::isclick)
      .field("ShaveClick", &SlimeScene2::ShaveClick)
      .field("ColorPanel", &SlimeScene2::ColorPanel)
      .field("ColorBotle", &SlimeScene2::ColorBotle)
      .field("ColorSplash", &SlimeScene2::ColorSplash)
      .field("SemiFinalLayer", &SlimeScene2::SemiFinalLayer)
      .field("FinalLayer", &SlimeScene2::FinalLayer)
      .field("ColorGradient", &SlimeScene2::ColorGradient)
      .field("HandHitCount", &SlimeScene2::HandHitCount)
      .field("Mixanim", &SlimeScene2::Mixanim)
      .field("handHits", &SlimeScene2::handHits)
      .op("CallGlue", &SlimeScene2::CallGlue)
      .routine("GlueHandClick", &SlimeScene2::GlueHandClick)
      .routine("HandWashClick", &SlimeScene2::HandWashClick)
      .op("HandShaveClick", &SlimeScene2::HandShaveClick)
      .op("HandShakeup", &SlimeScene2::HandShakeup)
      .op("colorBottleSelection", &SlimeScene2::colorBottleSelection)
      .op("ColorDrop", &SlimeScene2::ColorDrop)
      .op("MixBarActive", &SlimeScene2::MixBarActive)
      .op("HandHit", &SlimeScene2::HandHit)
      .op("ChangeImage", &SlimeScene2::ChangeImage)
      .op("HandsOff", &SlimeScene2::HandsOff)
      .routine("NextScene", &SlimeScene2::NextScene)
      .op("RemoveScreen", &SlimeScene2::RemoveScreen)
      .op("LoadToFailAd", &SlimeScene2::LoadToFailAd)
      .op("PanelOn", &SlimeScene2::PanelOn)
      .op("PanelOff", &SlimeScene2::PanelOff)
      .op("HideBar", &SlimeScene2::HideBar);
}

void SlimeScene2::start() {
  if (GameObject* o = LoadingScene.get()) o->setActive(false);
  if (GameObject* o = mixingBar.get()) o->setActive(false);
  HandHitCount = 0;
  count = 0;
  clickClueCount = 0;
  isclick = false;
  ShaveClick = false;
  AdsHandler::Instance().ShowChartboost();
}

// Foam grows by a fixed amount per frame while the can is held, so its speed follows the frame
// rate.
void SlimeScene2::update() {
  if (ShaveClick) growFoam();
}

// Like the other small helpers below, does nothing when the object or its component is absent, so
// a scene may leave out an effect.
void SlimeScene2::play(const std::string& particleObject) {
  if (auto* p = objects_.component<ParticleSystem>(particleObject)) p->Play();
}

void SlimeScene2::playAudio(const std::string& object, float delay) {
  if (auto* a = objects_.component<AudioSource>(object)) a->playDelayed(delay);
}

void SlimeScene2::setSprite(const std::string& object, const SpriteRef& sprite) {
  if (auto* r = objects_.component<SpriteRenderer>(object)) r->sprite = sprite;
}

void SlimeScene2::setButton(const std::string& object, bool enabled) {
  if (auto* b = objects_.component<ui::SpriteButton>(object)) b->setEnabled(enabled);
}

// Acts on the second call alone; the first is merely counted, and later ones have no effect beyond
// the count.
void SlimeScene2::CallGlue() {
  if (++count != 2) return;
  if (auto* tweens = objects_.component<TweenAnimation>("GlueHand")) tweens->playAll();
  playAudio("Glue", 1);
}

// One tap of glue. The lock and the disabled button hold for 2 s, and because isclick is shared, a
// wash tap or colour choice in that time is dropped too.
Routine SlimeScene2::GlueHandClick() {
  if (isclick) co_return;
  isclick = true;
  ++clickClueCount;
  setButton("GlueHand", false);
  // The count has already gone up, so this catches taps beyond the last. The lock is released for
  // the other steps, but the button stays disabled.
  if (clickClueCount > kGlueTaps) {
    isclick = false;
    co_return;
  }
  // The target size is computed from the tap count, not added to the current size: tap 2 aims at
  // twice kLayerPerTap, even if the previous tween was cut short.
  if (GameObject* glue = objects_.find("BGlue"))
    Tween::scaleTo(*glue, clickClueCount * kLayerPerTap, 0.5f).delay(0.5f);
  GameObject* hand = objects_.find("GlueHand");
  // Six swings of 0.3 s take 1.8 s, inside the 2 s lock. The even number brings the hand back to
  // its starting angle.
  if (hand) Tween::rotateBy(*hand, {0, 0, 30}, 0.3f, Space::Self).loops(6, LoopMode::Yoyo);
  play("GlueParticle");
  SoundManager::PlaySfx("Glue");
  // The last tap sends the glue away and brings in the wash bottle, which is how the next step
  // becomes reachable.
  if (clickClueCount == kGlueTaps) {
    if (hand) ViewEdgePark::moveOut(*hand, {-12, 0, 0}, 1).delay(1.5f);
    if (GameObject* wash = objects_.find("HWHand")) Tween::moveLocalTo(*wash, {2.71f, 0.14f, 0}, 1).delay(1.5f);
    playAudio("HandWash", 2.5f);
    play("HeartParticle");
  }
  co_await seconds(2);
  isclick = false;
  setButton("GlueHand", true);
}

// Same scheme as GlueHandClick, with its own counter and limit; the last tap brings in the shaving
// cream can.
Routine SlimeScene2::HandWashClick() {
  if (isclick) co_return;
  isclick = true;
  ++clickcountWash;
  setButton("HWHand", false);
  if (clickcountWash > kWashTaps) {
    isclick = false;
    co_return;
  }
  GameObject* bottle = objects_.find("HWHand");
  // Four swings of 0.3 s end after 1.2 s at the starting angle.
  if (bottle) Tween::rotateBy(*bottle, {0, 0, 10}, 0.3f, Space::Self).loops(4, LoopMode::Yoyo).ease(Ease::InOutQuint);
  if (GameObject* wash = objects_.find("BHWash"))
    Tween::scaleTo(*wash, clickcountWash * kLayerPerTap, 0.5f).delay(0.5f);
  if (auto* animator = objects_.component<Animator>("HWHand")) animator->setTrigger("Spray1");
  play("HWPart");
  SoundManager::PlaySfx("oil");
  if (clickcountWash == kWashTaps) {
    if (bottle) ViewEdgePark::moveOut(*bottle, {12, 0, 0}, 1).delay(1.5f);
    if (GameObject* can = objects_.find("SHCream")) Tween::moveLocalTo(*can, {-2.71f, 0.14f, 0}, 1).delay(1.5f);
    playAudio("ShavingCream", 2);
    play("HeartParticle");
  }
  co_await seconds(2);
  isclick = false;
  setButton("HWHand", true);
}

// Begins the spray, and HandShakeup ends it. The guard stops a repeated call from tilting the can
// by another 15 degrees that a single release would not undo.
void SlimeScene2::HandShaveClick() {
  if (ShaveClick) return;
  ShaveClick = true;
  if (GameObject* can = objects_.find("SHCream")) can->transform().rotate(Vec3{0, 0, -15}, Space::Self);
  play("ShCreamParticle");
  if (auto* animator = objects_.component<Animator>("SHCream")) animator->setTrigger("Spray1");
  SoundManager::PlaySfx("shavingCream");
}

// Called from update while ShaveClick is set. It enlarges the foam until its local X scale reaches
// 1, then runs the finish below in a later frame. Without the foam object it returns early and the
// step cannot complete.
void SlimeScene2::growFoam() {
  GameObject* foam = objects_.find("BSHCream");
  if (!foam) return;
  Transform& t = foam->transform();
  if (t.localScale().x < 1) {
    const Vec3 world = t.lossyScale();
    t.setLocalScale({world.x + kFoamPerFrame, world.y + kFoamPerFrame, 0});
    return;
  }
  // The foam is full: the can leaves and the colours come.
  if (GameObject* can = objects_.find("SHCream")) ViewEdgePark::moveOut(*can, {-12, 0, 0}, 1).delay(0.5f);
  setButton("SHCream", false);
  PanelOn();
  play("HeartParticle");
  // Stops update from calling again. The foam stays at full size, so the finish would otherwise
  // repeat on the next frame.
  ShaveClick = false;
}

// Turns the can by +15 degrees to cancel the tilt from HandShaveClick, and stops the growth by
// clearing ShaveClick. Foam already grown is kept, so a later press continues from there.
void SlimeScene2::HandShakeup() {
  if (auto* p = objects_.component<ParticleSystem>("ShCreamParticle")) p->Stop();
  if (GameObject* can = objects_.find("SHCream")) can->transform().rotate(Vec3{0, 0, 15}, Space::Self);
  ShaveClick = false;
  SoundManager::StopSfx();
}

// num counts from 1. It is stored before the coroutine starts, and further choices are ignored
// until ColorSelect releases the lock after 0.5 + 0.6 = 1.1 s.
void SlimeScene2::colorBottleSelection(int num) {
  if (isclick) return;
  isclick = true;
  GameManager::Instance().ItemColorSelect = num;
  startRoutine(ColorSelect(num));
  SoundManager::PlaySfx("SlimePunch");
}

Routine SlimeScene2::ColorSelect(int num) {
  GameObject* bottle = objects_.find("BotleColor");
  if (bottle) Tween::moveLocalTo(*bottle, {6, 1.5f, 0}, 0.5f).ease(Ease::InBack);
  // Waits for the bottle's 0.5 s move to end, so the sprites change while it is away from its
  // place.
  co_await seconds(0.5f);
  // Turns the number into a list index: colour 1 reads entry 0.
  const int i = num - 1;
  setSprite("BotleColor", RecipeColour::pick(ColorBotle, i, "SlimeScene2.ColorBotle"));
  setSprite("BSplash", RecipeColour::pick(ColorSplash, i, "SlimeScene2.ColorSplash"));
  setSprite("MBMix1", RecipeColour::pick(SemiFinalLayer, i, "SlimeScene2.SemiFinalLayer"));
  const SpriteRef finished = RecipeColour::pick(FinalLayer, i, "SlimeScene2.FinalLayer");
  setSprite("MBMix2", finished);
  // The mask gets the same sprite as MBMix2, so the masked shape matches the finished slime.
  if (auto* mask = objects_.component<SpriteMask>("MBMix11")) mask->sprite = finished;
  if (bottle) Tween::moveLocalTo(*bottle, {2.3f, 0.5f, 0}, 0.5f).ease(Ease::OutBack);
  // Slightly longer than the 0.5 s return, so the bottle is back in place before another choice is
  // accepted.
  co_await seconds(0.6f);
  isclick = false;
}

// Schedules the whole pour at once by delays: the bottle tilts at 0 s, turns upright and leaves at
// 3 s, the splash grows from 1.5 s, and the mixing hand sets off at 4 s. Shifting one delay means
// checking the others.
void SlimeScene2::ColorDrop() {
  if (GameObject* bottle = objects_.find("BotleColor")) {
    Tween::rotateBy(*bottle, {0, 0, 65}, 0.6f, Space::Self);
    Tween::moveLocalTo(*bottle, {2, 0, 0}, 0.5f).ease(Ease::InBack);
    Tween::rotateBy(*bottle, {0, 0, -65}, 0.6f, Space::Self).delay(3);
    ViewEdgePark::moveOut(*bottle, {12, 0, 0}, 1).ease(Ease::InBack).delay(3);
  }
  const int n = GameManager::Instance().ItemColorSelect;
  // Numbers above kTintedColours each have a particle object with the number in its name; lower
  // ones share a single system that is tinted here.
  if (n > kTintedColours) {
    play("ColorDropParticle" + std::to_string(n));
  } else if (auto* particles = objects_.component<ParticleSystem>("ColorDropParticle")) {
    // Number 3 reads entry 2 if the list is that long. Number 0 or one past the end falls back to
    // entry 0; for 0 the cast of -1 becomes a huge value that differs from 0, so the warning is
    // logged.
    const size_t i = n >= 1 && static_cast<size_t>(n) <= ColorGradient.size() ? static_cast<size_t>(n - 1) : 0;
    if (i != static_cast<size_t>(n - 1))
      Log::warning("SlimeScene2: colour number " + std::to_string(n) + " has no pouring colour; the first is used");
    // An empty list leaves the system's own colour in place, which also avoids reading entry 0 of
    // nothing.
    if (!ColorGradient.empty()) particles->startColor = ColorGradient[i];
    particles->Play();
    SoundManager::PlaySfx("oil", 1);
  }
  if (GameObject* splash = objects_.find("BSplash")) Tween::scaleTo(*splash, 1.0f, 1).delay(1.5f);
  // The bar appears when the hand arrives, at 4 + 1 = 5 s.
  if (GameObject* hand = objects_.find("MHand1"))
    Tween::moveLocalTo(*hand, {0, -2.5f, 0}, 1).ease(Ease::InBack).delay(4).onComplete(*this, [this] { MixBarActive(); });
  if (GameObject* mix = objects_.find("MBMix")) Tween::scaleTo(*mix, 1.0f, 0.1f).delay(4);
  playAudio("MixingTime", 2);
  PanelOff();
}

void SlimeScene2::MixBarActive() {
  if (GameObject* bar = mixingBar.get()) bar->setActive(true);
}

Animator* SlimeScene2::mixAnimator() { return objects_.component<Animator>("MHand"); }

void SlimeScene2::showMixFrame(int index) { setSprite("MBMix", RecipeColour::pick(Mixanim, index, "SlimeScene2.Mixanim")); }

// Starts one stroke, or the finish once HandHitCount has reached kStrokes. handHits and the
// disabled button block further taps until HandsOff is called, including when this returns early
// because the animator is still mixing.
void SlimeScene2::HandHit() {
  if (handHits) return;
  handHits = true;
  setButton("MHand", false);
  if (HandHitCount < kStrokes) {
    Animator* animator = mixAnimator();
    if (animator && animator->getBool("Mix")) return;
    // Shows the frame for the current count and only then advances. From 0 it shows frame 0 and
    // leaves 1; a following ChangeImage makes that 2 and shows frame 2.
    showMixFrame(HandHitCount);
    ++HandHitCount;
    if (animator) animator->setBool("Mix", true);
    return;
  }
  // The finishing tap: the half-mixed layer fades in and Next comes.
  if (GameObject* layer = objects_.find("MBMix1")) Tween::colorTo(*layer, Color::white(), 1);
  if (GameObject* next = objects_.find("NextBtn")) Tween::moveLocalTo(*next, {2.19f, -2.32f, 0}, 1).delay(1);
}

// Advances first and shows afterwards, the reverse of HandHit. The guard keeps the index from
// passing kStrokes, whatever the number of calls.
void SlimeScene2::ChangeImage() {
  if (HandHitCount >= kStrokes) return;
  ++HandHitCount;
  showMixFrame(HandHitCount);
}

// Ends a stroke. Mix is cleared before taps are accepted again, because HandHit turns back while
// it is set.
void SlimeScene2::HandsOff() {
  if (Animator* animator = mixAnimator()) animator->setBool("Mix", false);
  setButton("MHand", true);
  handHits = false;
}

Routine SlimeScene2::NextScene() {
  if (GameObject* o = LoadingScene.get()) o->setActive(true);
  // Leaves 0.1 s for the loading object to appear before the canvas is instantiated.
  co_await seconds(0.1f);
  Resources::instantiate("LoadingCanvas");
}

void SlimeScene2::RemoveScreen() {
  if (GameObject* o = LoadingScene.get()) o->setActive(false);
  play("HeartParticle (2)");
}

// Plays a particle effect and nothing else; no ad is requested here.
void SlimeScene2::LoadToFailAd() { play("HeartParticle (1)"); }

void SlimeScene2::PanelOn() {
  if (GameObject* panel = ColorPanel.get()) panel->setActive(true);
}

void SlimeScene2::PanelOff() {
  if (GameObject* panel = ColorPanel.get()) panel->setActive(false);
}

void SlimeScene2::HideBar() {
  if (GameObject* bar = mixingBar.get()) bar->setActive(false);
}

REGISTER_TYPE(SlimeScene2);
