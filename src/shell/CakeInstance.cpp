#include "CakeInstance.h"

#include "ColorMaterialList.h"
#include "CommonActions.h"
#include "lab/scene_1.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {
constexpr float kReach = 100;
constexpr float kDropHeight = 20;
}  // namespace

void CakeInstance::describe(TypeBuilder<CakeInstance>& t) {
  t.field("FireBall", &CakeInstance::FireBall)
      .field("slime", &CakeInstance::slime)
      .op("Home", &CakeInstance::Home)
      .op("Rate", &CakeInstance::Rate)
      .op("Back", &CakeInstance::Back)
      .op("BackSelection", &CakeInstance::BackSelection);
}

void CakeInstance::start() {
  if (scene_1::nameColor != "Magnatic") return;
  if (auto* palette = getComponent<ColorMaterialList>())
    ColorMaterialList::apply(slime.get(), ColorMaterialList::pick(palette->MagnaticSlimeColor, scene_1::clrVal, "CakeInstance"));
}

void CakeInstance::update() {
  if (!Input::getMouseButtonDown(0)) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 p = Input::mousePosition();
  RaycastHit hit;
  if (!Physics::raycast(cam->screenPointToRay(Vec2{p.x, p.y}), hit, kReach)) return;
  FireBall.instantiate(Placement::at({hit.point.x, kDropHeight, hit.point.z}, Quat::identity()));
}

void CakeInstance::Home() { CommonActions::HomeWithClick(); }
void CakeInstance::Rate() { CommonActions::RateFixedPage(); }
void CakeInstance::Back() { CommonActions::BackToMainMenu(); }
void CakeInstance::BackSelection() { CommonActions::BackToActivitySelection(); }

REGISTER_TYPE(CakeInstance);
