/*
 * Runs the steps that recipe scenes have in common, as tweens on objects found by name.
 * BowlClick() tips the bowl and calls onBowlEmptied() when its shrinking ends; extractFromBowl()
 * moves the slime out and, if asked, reports the end of the bowl's exit through onBowlGone().
 * Derived controllers continue the sequence from these two hooks. A missing object drops its step,
 * and a hook that hangs on its tween is then not called.
 */
#include "recipes/RecipeFrame.h"

#include "ads/AdsHandler.h"
#include "audio/SoundManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/ViewEdgePark.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/effects/BloomEffect.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteButton.h"
#include "recipes/RecipeColour.h"
#include "shell/CommonActions.h"
#include "shell/ValueLoops.h"

using namespace platform;

namespace {

struct PieceRange {
  float xFrom, xTo, yFrom, yTo;
};
// One landing range per piece, from left to right, so the burst spreads out: the first piece lands
// at an x between -3 and -1.5, the last between 2 and 3.
constexpr PieceRange kPieces[] = {{-3, -1.5f, -1, 1}, {-2, -1, -1, 2}, {-0.5f, 0.5f, -1, 2}, {1, 2, -1, 2}, {2, 3, -1, 2}};

const Color kGlowBackground{0.4f, 0.3f, 0.4f, 1};

void tintBackground(SceneObjects& objects, Color c) {
  for (const char* name : {"BgT", "BgB"})
    if (auto* sprite = objects.component<SpriteRenderer>(name)) sprite->color = c;
}

// Both components are optional on the camera; whichever is present is switched.
void setGlow(bool on) {
  Camera* camera = Camera::main();
  if (!camera) return;
  if (auto* bloom = camera->getComponent<BloomEffect>()) bloom->setEnabled(on);
  if (auto* loops = camera->getComponent<ValueLoops>()) loops->setEnabled(on);
}

}  // namespace

const std::string& RecipeFrame::owner() const { return typeName(); }

SpriteRef RecipeFrame::colourSprite(const std::vector<SpriteRef>& list) const {
  return RecipeColour::chosen(list, owner());
}

void RecipeFrame::setSprite(const std::string& object, const SpriteRef& sprite) {
  if (auto* r = objects_.component<SpriteRenderer>(object)) r->sprite = sprite;
}

void RecipeFrame::setSortingOrder(const std::string& object, int order) {
  if (auto* r = objects_.component<SpriteRenderer>(object)) r->order = order;
}

void RecipeFrame::setButtonEnabled(const std::string& object, bool enabled) {
  if (auto* b = objects_.component<ui::SpriteButton>(object)) b->setEnabled(enabled);
}

void RecipeFrame::moveLocal(const std::string& object, Vec3 to, float seconds, float delay) {
  if (GameObject* o = objects_.find(object)) Tween::moveLocalTo(*o, to, seconds).delay(delay);
}

void RecipeFrame::moveOut(const std::string& object, Vec3 fallback, float seconds, float delay) {
  if (GameObject* o = objects_.find(object)) ViewEdgePark::moveOut(*o, fallback, seconds).delay(delay);
}

void RecipeFrame::fillBar(float amount, float seconds) {
  if (GameObject* inner = objects_.find("InnerBar")) Tween::fillTo(*inner, amount, seconds);
}

void RecipeFrame::showBar(GameObject* bar, bool shown) {
  if (bar) bar->setActive(shown);
}

void RecipeFrame::BowlClick() {
  if (GameObject* bowl = objects_.find("Bowl")) {
    Tween::moveLocalTo(*bowl, {-2, 2, 0}, 1);
    Tween::rotateBy(*bowl, {0, 0, -65}, 0.6f, Space::Self);
    Tween::scaleTo(*bowl, 0.7f, 1).onComplete(*this, [this] { onBowlEmptied(); });
  }
  // Keeps a second tap from starting the same tweens again.
  setButtonEnabled("Bowl", false);
  moveOut("HandHint", {-2, -12, 0}, 1);
}

void RecipeFrame::extractFromBowl(const ExtractSteps& steps) {
  GameObject* slime = objects_.find("MBMix2");
  if (slime) {
    // Done before the jump, so that the landing point is local to Bottom and the slime no longer
    // moves with its former parent.
    if (GameObject* bottom = objects_.find("Bottom")) slime->transform().setParent(&bottom->transform(), true);
    const Vec3 landing{0, -1.4f, 0};
    Tween::jumpLocalTo(*slime, landing, 3, 1, steps.jumpSeconds);
    // The delay fits a jump of 1 second, as Screen4 asks for: the settling move then starts as the
    // jump ends.
    if (steps.settleSeconds > 0) Tween::moveLocalTo(*slime, landing, steps.settleSeconds).delay(1);
    setSortingOrder("MBMix2", 23);
    // Equal and opposite to the turn BowlClick() gives the bowl.
    Tween::rotateBy(*slime, {0, 0, 65}, 0.8f, Space::Self);
    Tween::scaleTo(*slime, 1.0f, 1);
  }
  if (GameObject* bowl = objects_.find("Bowl")) {
    Tween exit = ViewEdgePark::moveOut(*bowl, {-12, 2, 0}, 1).delay(1);
    if (steps.barActiveOnBowlExit) exit.onComplete(*this, [this] { onBowlGone(); });
  }
  // The hands move from 1.5 to 2.5 seconds, so they arrive after the bowl's exit, which runs from
  // 1 to 2.
  for (const auto& [hand, to] : steps.hands) moveLocal(hand, to, 1, 1.5f);
}

void RecipeFrame::blast(const std::string& anchor, const std::vector<SpriteRef>& layer, const TemplateRef& piece,
                        Ref<GameObject>& made) {
  GameObject* set = objects_.find("JelSet");
  if (!set) return;
  if (GameObject* at = objects_.find(anchor)) set->transform().setPosition(at->transform().position());
  // Looked up once for all pieces, so a bad colour index warns once per burst.
  const SpriteRef sprite = colourSprite(layer);
  for (const PieceRange& r : kPieces) {
    GameObject* p = piece.instantiate(Placement::at({0, 0, 0}, Quat{}, &set->transform()));
    if (!p) continue;
    // Overwritten in each round, so the caller is left holding the last piece made.
    made = Ref<GameObject>(p);
    if (auto* s = p->getComponent<SpriteRenderer>()) s->sprite = sprite;
    const Vec3 to{Random::range(r.xFrom, r.xTo), Random::range(r.yFrom, r.yTo), 0};
    Tween::jumpLocalTo(*p, to, 2, 1, 1);
  }
}

// showAds means that the request was already made. Screen3 and Screen4 clear it in start(), which
// gives one request per visit.
void RecipeFrame::requestInterstitialOnce() {
  if (showAds) return;
  showAds = true;
  AdsHandler::Instance().ShowIntestitialVendor();
}

Routine RecipeFrame::GlowBtn() {
  setGlow(true);
  tintBackground(objects_, kGlowBackground);
  co_await seconds(4);
  // Sets plain white, not a remembered colour, so a tint the backgrounds had before the glow is
  // lost.
  tintBackground(objects_, Color::white());
  setGlow(false);
}

void RecipeFrame::rateFixedPage() { CommonActions::RateFixedPage(); }

void RecipeFrame::rateByIdentifier() { CommonActions::RateByIdentifier(); }

bool RecipeFrame::escapeHeld() const { return Input::getKey("escape"); }
