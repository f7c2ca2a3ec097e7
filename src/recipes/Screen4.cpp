/*
 * Lets the player fill the slime with blobs by touch, then bursts it. Touches, or mouse clicks
 * turned into touches, are cast as rays into the scene; a hit on one of the box areas makes
 * dropBlob() add a blob and raise count. When count has reached kBlobs, the next accepted touch
 * calls complete() instead. isClickSpawn gates the touch handling in update(): BarActive() and
 * Rest() open it, complete() closes it. TouchInArea() is a second path, for a controller that sits
 * on a rear area itself.
 */
#include "recipes/Screen4.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "shell/SceneNames.h"

using namespace platform;

namespace {
constexpr float kRayLength = 100;
bool isRearArea(const std::string& n) { return n == "Box1" || n == "Box2" || n == "Box3"; }
}  // namespace

void Screen4::describe(TypeBuilder<Screen4>& t) {
  t.field("BowlColorLayer", &Screen4::BowlColorLayer)
      .field("ColorSpriteClick", &Screen4::ColorSpriteClick)
      .field("FrontColorSpriteClick", &Screen4::FrontColorSpriteClick)
      .field("clickIns", &Screen4::clickIns)
      .field("SlimeBigLayer", &Screen4::SlimeBigLayer)
      .field("Bar", &Screen4::Bar)
      .field("containInstance", &Screen4::containInstance)
      .field("isClickSpawn", &Screen4::isClickSpawn)
      .field("count", &Screen4::count)
      .field("ins", &Screen4::ins)
      .field("genInstance", &Screen4::genInstance)
      .field("showAds", frameField<Screen4>(&RecipeFrame::showAds))
      .field("screenPoint", &Screen4::screenPoint)
      .field("offset", &Screen4::offset)
      .op("DOExtractFromBowl", &Screen4::DOExtractFromBowl)
      .op("BarActive", &Screen4::BarActive)
      .op("Blast", &Screen4::Blast)
      .op("BtnCall", &Screen4::BtnCall)
      .op("Rate", &Screen4::Rate)
      .op("Rest", &Screen4::Rest)
      .op("TouchInArea", &Screen4::TouchInArea);
  describeFrame(t);
}

void Screen4::start() {
  setSprite("MBMix2", colourSprite(BowlColorLayer));
  setSprite("MBMix3", colourSprite(SlimeBigLayer));
  showBar(Bar.get(), false);
  showAds = false;
  isClickSpawn = false;
  SoundManager::PauseMusic(0.5f);
}

// Real touches win over the mouse. A click appears as Began in the frame of the press and as Ended
// in that of the release, with nothing in between. The result may refer to mouseTouch_, which the
// next call clears, so do not call this again while looping over it.
const std::vector<Touch>& Screen4::frameTouches() {
  if (Input::touchCount() > 0) return Input::touches();
  mouseTouch_.clear();
  if (Input::getMouseButtonDown(0)) mouseTouch_.push_back({0, Input::mousePosition().xy(), {}, TouchPhase::Began});
  else if (Input::getMouseButtonUp(0)) mouseTouch_.push_back({0, Input::mousePosition().xy(), {}, TouchPhase::Ended});
  return mouseTouch_;
}

// Fails without a main camera, so a successful hit also means that there is one.
bool Screen4::hit(const Touch& touch, RaycastHit& out) const {
  Camera* camera = Camera::main();
  return camera && Physics::raycast(camera->screenPointToRay(touch.position), out, kRayLength);
}

void Screen4::update() {
  // Runs before the reference below is taken, because it calls frameTouches() itself.
  TouchInArea();
  const std::vector<Touch>& touches = frameTouches();
  if (isClickSpawn && !touches.empty()) {
    touchesOld.assign(touchList.size(), {});
    for (const Touch& touch : touches) {
      RaycastHit h;
      if (!hit(touch, h) || touch.phase != TouchPhase::Began) continue;
      Camera* camera = Camera::main();
      // Needs no null test, since hit() has just succeeded with the same camera.
      const Vec3 p = camera->screenToWorldPoint({touch.position.x, touch.position.y, 0});
      offset = transform().position() - p;
      // Tested before a blob is dropped, so the burst comes on the touch after the one that placed
      // the last blob.
      if (count >= kBlobs) {
        complete();
        continue;
      }
      const std::string& area = h.gameObject()->name();
      // Here the blob lands at the touched point with z set to 0. A hit on another object adds no
      // blob, though the bar and the sound below still run.
      if (isRearArea(area) || area == "Box4") dropBlob(area, {p.x, p.y, 0});
      fillBar(static_cast<float>(count) / kBlobs, 0.5f);
      if (auto* punch = objects_.component<AudioSource>("SlimePunch")) punch->play();
    }
  }
  if (escapeHeld()) SceneManager::loadScene(SceneNames::kTitle);
}

void Screen4::TouchInArea() {
  const std::vector<Touch>& touches = frameTouches();
  // A frame without touches leaves touchList and touchesOld as they were.
  if (touches.empty()) return;
  touchesOld = touchList;
  touchList.clear();
  // Only a controller carried by one of the rear areas listens here.
  if (!isRearArea(gameObject().name())) return;
  for (const Touch& touch : touches) {
    RaycastHit h;
    if (!hit(touch, h)) continue;
    if (touch.phase == TouchPhase::Began) {
      if (Camera* camera = Camera::main())
        offset = transform().position() - camera->screenToWorldPoint({touch.position.x, touch.position.y, 11});
    } else if (touch.phase == TouchPhase::Ended) {
      if (count >= kBlobs) {
        complete();
        continue;
      }
      const std::string& area = h.gameObject()->name();
      // Unlike update(), this path acts on release and puts the blob at the area's own position,
      // not at the finger.
      if (isRearArea(area) || area == "Box4") dropBlob(area, h.gameObject()->transform().position());
      fillBar(static_cast<float>(count) / 20, 0.5f);
      if (auto* punch = objects_.component<AudioSource>("SlimePunch")) punch->play();
    }
  }
}

void Screen4::dropBlob(const std::string& area, Vec3 at) {
  GameObject* set = objects_.find("JelClickSet");
  GameObject* blob = clickIns.instantiate(Placement::at(at, Quat{}, set ? &set->transform() : nullptr));
  // Leaving here keeps count unchanged, so only blobs that really exist bring the burst closer.
  if (!blob) return;
  containInstance = Ref<GameObject>(blob);
  if (auto* s = blob->getComponent<SpriteRenderer>())
    s->sprite = colourSprite(isRearArea(area) ? ColorSpriteClick : FrontColorSpriteClick);
  Tween::colorTo(*blob, Color::white(), 0.5f);
  Tween::scaleTo(*blob, 0.8f, 0.5f);
  ++count;
}

// Leaves count at its final value; Rest() sets it back to 0. Blobs are cleared as children of
// JelClickSet, so one that was dropped without that parent is not removed here.
void Screen4::complete() {
  isClickSpawn = false;
  if (GameObject* big = objects_.find("MBMix3")) Tween::scaleTo(*big, Vec3{0, 0, 0}, 0.5f).ease(Ease::InBack);
  if (GameObject* set = objects_.find("JelClickSet"))
    for (Transform* child : set->transform().children()) World::current().destroy(child->gameObject());
  moveLocal("RestBtn", {0, -4, 0}, 0.1f, 1.5f);
  moveOut("GlowBtn", {-11.5f, -1.8f, 0}, 1, 0.1f);
  Blast();
  SoundManager::PlaySfx("SlimeBreak");
  showBar(Bar.get(), false);
}

void Screen4::DOExtractFromBowl() {
  // barActiveOnBowlExit stays false because the bar has to wait for another mixing step:
  // Drag::completeRecipe() calls BarActive() when the hand has finished. The jump takes 1 second,
  // and the settling move follows it.
  ExtractSteps steps;
  steps.jumpSeconds = 1;
  steps.settleSeconds = 0.5f;
  steps.hands = {{"Hand1", {0, -2.5f, 0}}};
  extractFromBowl(steps);
}

void Screen4::BarActive() {
  showBar(Bar.get(), true);
  isClickSpawn = true;
  if (auto* mixing = objects_.component<AudioSource>("SlimeMixing")) mixing->stop();
}

void Screen4::Blast() { blast("MBMix3", SlimeBigLayer, ins, genInstance); }

void Screen4::BtnCall() {
  moveLocal("Home", {0.85f, 1, 0}, 1, 2.5f);
  moveLocal("Rate", {-0.75f, 1, 0}, 1, 2.5f);
  moveLocal("Back", {-2.35f, 1, 0}, 1, 2.5f);
  requestInterstitialOnce();
}

void Screen4::Rate() { rateFixedPage(); }

void Screen4::Rest() {
  // Has to be reset before touches are accepted again, or the next one would go straight to
  // complete().
  count = 0;
  isClickSpawn = true;
  showBar(Bar.get(), true);
  fillBar(0, 0.1f);
  if (GameObject* big = objects_.find("MBMix3")) Tween::scaleTo(*big, Vec3{1, 1, 0}, 0.5f).ease(Ease::OutBack);
  moveOut("RestBtn", {-12, -2, 0}, 0.1f);
  // Home, Rate and Back are brought in here, on the restart, and not by complete(). Repeated
  // restarts do not repeat the interstitial request.
  BtnCall();
  SoundManager::PlaySfx("SlimePunch");
  moveLocal("GlowBtn", {1.75f, 1, 0}, 1, 0.1f);
}

REGISTER_TYPE(Screen4);
