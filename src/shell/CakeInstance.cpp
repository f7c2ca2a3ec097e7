/*
 * Recolours the slime once for a magnetic choice, then turns each press into a ray from the main
 * camera and drops a FireBall above the point it hits.
 */
#include "CakeInstance.h"

#include "ColorMaterialList.h"
#include "CommonActions.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {
constexpr float kReach = 100;
constexpr float kDropHeight = 20;
}  // namespace

void CakeInstance::describe(TypeBuilder<CakeInstance>& t) {
  t.inherit<ActivityController>()
      .field("FireBall", &CakeInstance::FireBall)
      .op("Rate", &CakeInstance::Rate)
      .op("BackSelection", &CakeInstance::BackSelection);
}

void CakeInstance::start() {
  // Only a magnetic choice recolours the hot-ball slime; an ordinary one keeps the scene's own.
  if (magneticChosen() && getComponent<ColorMaterialList>()) paint(slime.get(), magneticMaterial());
}

void CakeInstance::update() {
  if (!Input::getMouseButtonDown(0)) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 p = Input::mousePosition();
  RaycastHit hit;
  // A press that meets no collider within kReach drops nothing.
  if (!Physics::raycast(cam->screenPointToRay(Vec2{p.x, p.y}), hit, kReach)) return;
  // Only x and z come from the hit: a tap at (1.5, 0.3, -2) drops from (1.5, 20, -2).
  FireBall.instantiate(Placement::at({hit.point.x, kDropHeight, hit.point.z}, Quat::identity()));
}

void CakeInstance::Rate() { CommonActions::RateFixedPage(); }
void CakeInstance::BackSelection() { CommonActions::BackToActivitySelection(); }

REGISTER_TYPE(CakeInstance);
