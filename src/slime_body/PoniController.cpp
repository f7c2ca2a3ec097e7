/*
 * Pulls ropes out of a shrinking ball while the primary button is held. start() gathers the ropes
 * and cursors, shortens them and resets the counters; update() then lengthens the ropes, takes
 * from count and moves the holder on each held frame. Once count has run out, dropRopes() sets
 * isComplete, so the drop happens once, and clears stop_s, so the sound stays off. Lengthening and
 * swinging go on after that for as long as the button is held.
 */
#include "slime_body/PoniController.h"

#include "audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "slime_body/SceneSound.h"

using platform::GameObject;
using platform::Input;
using platform::Ref;

void PoniController::describe(platform::TypeBuilder<PoniController>& t) {
  t.field("RopeParent", &PoniController::RopeParent)
      .field("ball", &PoniController::ball)
      .field("mySlime", &PoniController::mySlime)
      .field("slime2", &PoniController::slime2)
      .field("count", &PoniController::count)
      .field("isMoveLeft", &PoniController::isMoveLeft)
      .field("isComplete", &PoniController::isComplete)
      .field("stop_s", &PoniController::stop_s)
      .field("minLength", &PoniController::minLength)
      .op("GameReset", &ActivityController::Restart);
}

// Rebuilds both lists from scratch. A strand lacking either part is skipped whole, so rope[i] and
// cursor[i] come from the same strand.
void PoniController::findRopes() {
  rope.clear();
  cursor.clear();
  GameObject* parent = RopeParent.get();
  if (!parent) {
    platform::Log::warning("PoniController has no RopeParent; there are no ropes to pull");
    return;
  }
  for (platform::Transform* child : parent->transform().children()) {
    GameObject& strand = child->gameObject();
    auto* r = strand.getComponentInChildren<platform::Rope>();
    auto* c = strand.getComponentInChildren<platform::RopeCursor>();
    if (!r || !c) {
      platform::Log::warning("\"" + strand.name() + "\" under the rope parent has no rope and cursor");
      continue;
    }
    rope.push_back(Ref<platform::Rope>(r));
    cursor.push_back(Ref<platform::RopeCursor>(c));
  }
}

// Three cursors and three ropes make nine calls. The rest length is read anew for each call, and a
// cursor's last call uses the last live rope in the list.
template <class LengthFor>
void PoniController::setCursorsFromRopes(LengthFor lengthFor) {
  for (const Ref<platform::RopeCursor>& c : cursor)
    for (const Ref<platform::Rope>& r : rope)
      if (c && r) c->changeLength(lengthFor(r->restLength()));
}

void PoniController::colour() {
  // The ponytail counts its magnetic palette from 1, like the ordinary lists.
  const bool magnetic = magneticChosen();
  const platform::MaterialRef strand = magnetic ? magneticMaterial(PaletteBase::FromOne) : ordinaryMaterial(mySlime, "mySlime");
  // The strands are painted through the children of the object named "Lift"; without that object
  // just the ball gets its material.
  if (GameObject* lift = platform::World::current().find("Lift"))
    for (platform::Transform* child : lift->transform().children()) paint(&child->gameObject(), strand);
  paint(ball.get(), magnetic ? strand : ordinaryMaterial(slime2, "slime2"));
}

void PoniController::start() {
  findRopes();
  // The result is 0.1 whatever the rest length, apart from rounding: 3 - (3 - 0.1) = 0.1.
  setCursorsFromRopes([](float rest) { return rest - (rest - 0.1f); });
  GameObject* body = ball.get();
  ballskin = Ref<platform::SkinnedMeshRenderer>(body ? body->getComponent<platform::SkinnedMeshRenderer>() : nullptr);
  count = 160;
  isComplete = false;
  stop_s = true;
  colour();
  pauseMusic();
}

void PoniController::dropRopes() {
  isComplete = true;
  if (GameObject* parent = RopeParent.get()) platform::Tween::moveLocalAxisTo(*parent, platform::Axis::Y, -60, 1);
  // stop_s has to go false as well as the sound being stopped: ShakePoni() runs right after this
  // in the same frame and would start the sound again.
  SceneSound::stop("slime_s");
  stop_s = false;
}

void PoniController::emptyBall() {
  // Counts frames, not time. From 160, the first held frame leaves 158 and weight 79, the 80th
  // leaves 0 and weight 0, and the 81st drops the ropes.
  if (count > 1) {
    count -= 2;
    if (platform::SkinnedMeshRenderer* skin = ballskin.get()) skin->setBlendShapeWeight(0, float(count / 2));
  } else if (!isComplete) {
    dropRopes();
  }
}

// Moves at 2 units a second. The limit is tested before the step, so x can pass it by one step,
// and the frame that finds it passed just turns round. With a step of 0.04, 0.48 goes to 0.52, the
// next frame flips isMoveLeft, and the one after returns to 0.48.
void PoniController::ShakePoni() {
  const float x = transform().position().x;
  const float step = 2 * platform::Time::deltaTime();
  if (isMoveLeft) {
    if (x < 0.5f)
      transform().translate({step, 0, 0}, platform::Space::World);
    else
      isMoveLeft = false;
  } else {
    if (x > -0.5f)
      transform().translate({-step, 0, 0}, platform::Space::World);
    else
      isMoveLeft = true;
  }
  if (stop_s) SceneSound::keepPlaying("slime_s");
}

void PoniController::update() {
  if (Input::getMouseButton(0)) {
    const float paidOut = 0.5f * platform::Time::deltaTime();
    setCursorsFromRopes([paidOut](float rest) { return rest + paidOut; });
    emptyBall();
    ShakePoni();
  }
  if (Input::getMouseButtonUp(0)) SceneSound::stop("slime_s");
}

REGISTER_TYPE(PoniController);
