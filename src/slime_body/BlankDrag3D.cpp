/*
 * Drives a drag from press to recoil. DownEvent casts a ray and, if it hits this piece, records
 * the grab's screen position and offset; update() then moves the piece each frame until the button
 * comes up, when release() puts it back and starts BackEffect. isMouseDrag gates the movement,
 * while target keeps the last hit even after release.
 */
#include "slime_body/BlankDrag3D.h"

#include "platform/input/Input.h"
#include "slime_body/DepthGrab.h"
#include "slime_body/SceneSound.h"
#include "slime_body/ScreenRay.h"

using platform::Input;
using platform::Vec3;

void BlankDrag3D::describe(platform::TypeBuilder<BlankDrag3D>& t) {
  t.field("isMouseDrag", &BlankDrag3D::isMouseDrag)
      .field("target", &BlankDrag3D::target)
      .field("screenPosition", &BlankDrag3D::screenPosition)
      .field("offset", &BlankDrag3D::offset)
      .field("megaStretch", &BlankDrag3D::megaStretch)
      .field("EndPosition", &BlankDrag3D::EndPosition)
      .field("startPosition", &BlankDrag3D::startPosition)
      .op("DownEvent", &BlankDrag3D::DownEvent)
      .routine("BackEffect", &BlankDrag3D::BackEffect);
}

// Matched by name rather than identity, so pieces that must be told apart need different names.
bool BlankDrag3D::holdsThisPiece() const {
  const platform::GameObject* held = target.get();
  return held && held->name() == gameObject().name();
}

void BlankDrag3D::DownEvent() {
  platform::RaycastHit hit;
  // A miss clears target, so an earlier hit cannot still count as held.
  target = ScreenRay::castFromPointer(hit) ? platform::Ref<platform::GameObject>(hit.gameObject()) : nullptr;
  if (!holdsThisPiece()) return;
  isMouseDrag = true;
  DepthGrab::grab(target->transform().position(), Input::mousePosition().xy(), screenPosition, offset);
}

float BlankDrag3D::stretchAmountAt(Vec3 piecePosition) const {
  const platform::GameObject* end = EndPosition.get();
  const Vec3 from = end ? end->transform().position() : Vec3{};
  // The normalised y is the cosine of the angle from straight up, so distance plays no part: a
  // pull 60 degrees off gives 2 * (1 - 0.5) = 1. Without an end object the origin is used.
  return 2 * (1 - (piecePosition - from).normalized().y);
}

void BlankDrag3D::release() {
  isMouseDrag = false;
  if (!holdsThisPiece()) return;
  if (platform::GameObject* rest = startPosition.get()) transform().setPosition(rest->transform().position());
  startRoutine(BackEffect());
  SceneSound::stop("slime_s");
}

void BlankDrag3D::drag() {
  Vec3 p;
  // When follow() gives no point, piece and strand stay as they are for this frame.
  if (!DepthGrab::follow(Input::mousePosition().xy(), screenPosition, offset, p)) return;
  if (platform::GameObject* held = target.get()) held->transform().setPosition(p);
  if (platform::StretchModifier* stretch = megaStretch.get()) {
    // Computed after the move, so the stretch matches this frame's position.
    stretch->setAmount(stretchAmountAt(transform().position()));
    SceneSound::keepPlaying("slime_s");
  }
}

void BlankDrag3D::update() {
  // Release goes first and clears isMouseDrag; otherwise drag() would move the piece away again in
  // the frame that snapped it back.
  if (Input::getMouseButtonUp(0)) release();
  if (isMouseDrag) drag();
}

platform::Routine BlankDrag3D::BackEffect() {
  const platform::StretchModifier* stretch = megaStretch.get();
  if (!stretch) co_return;
  // Starting from 1.5, the amounts set are 1.5, 0.5, -0.5 and -1.5; the next, -2.5, ends the loop
  // without being set.
  for (float x = stretch->amount(); x > -2; x -= 1) {
    // Looked up again on each step, since the modifier may be destroyed during a wait.
    if (platform::StretchModifier* live = megaStretch.get()) live->setAmount(x);
    co_await platform::seconds(0.03f);
  }
}

REGISTER_TYPE(BlankDrag3D);
