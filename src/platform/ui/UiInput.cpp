/*
 * Turns the primary pointer button into selection and clicks on the interface. Each unblocked
 * frame, pointerEvents hit-tests through elementAt; press then keeps the button it found in
 * pressed_, and release clicks it only if the same button is found again. The constructor also
 * lends the static lookups to the hit-tester and resolver registries, and the destructor withdraws
 * them by the ids it kept.
 */
#include "platform/ui/UiInput.h"

#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/pointer/ScreenHitTesters.h"
#include "platform/pointer/ScreenPointResolvers.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTree.h"

namespace platform::ui {

namespace {

bool takesPresses(const GameObject& object) {
  const auto* image = object.getComponent<Image>();
  return image && image->isActiveAndEnabled() && image->raycastTarget;
}

Button* buttonOf(GameObject* object) {
  // Starts at the object itself and passes over disabled buttons, so an enabled one further up can
  // still answer. Null in gives null out, which release relies on when the pointer is over
  // nothing.
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (auto* b = t->gameObject().getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

UiInput::UiInput(World&) {
  hitTester_ = ScreenHitTesters::add([](Vec2 at) { return elementAt(at) != nullptr; });
  resolver_ = ScreenPointResolvers::add([](const std::string& name) { return centreOf(name); });
}

UiInput::~UiInput() {
  ScreenHitTesters::remove(hitTester_);
  ScreenPointResolvers::remove(resolver_);
  EventSystem::setSelectedGameObject(nullptr);
  EventSystem::setPointerOverGameObject(false);
}

GameObject* UiInput::elementAt(Vec2 screen) {
  GameObject* top = nullptr;
  UiTree::forEachElement([&top, screen](GameObject& object, const LaidOutRect& rect) {
    // The walk follows drawing order, so the last hit to overwrite top is the one drawn in front.
    if (takesPresses(object) && rect.containsScreenPoint(screen)) top = &object;
  });
  return top;
}

std::optional<Vec2> UiInput::centreOf(const std::string& name) {
  std::optional<Vec2> found;
  UiTree::forEachElement([&found, &name](GameObject& object, const LaidOutRect& rect) {
    // The first match wins. An object without a RectTransform is handed its parent's rect, whose
    // centre would not be its own.
    if (!found && object.name() == name && object.getComponent<RectTransform>()) found = rect.screenCentre();
  });
  return found;
}

void UiInput::pointerEvents() {
  if (Input::gameInputBlocked()) return;
  const Vec2 at = Input::mousePosition().xy();
  EventSystem::setPointerOverGameObject(elementAt(at) != nullptr);
  // Press goes before release, so a tap that goes down and up within one frame still clicks.
  if (Input::getMouseButtonDown(0)) press(at);
  if (Input::getMouseButtonUp(0)) release(at);
}

void UiInput::press(Vec2 at) {
  GameObject* element = elementAt(at);
  if (!element) return;
  Button* button = buttonOf(element);
  EventSystem::setSelectedGameObject(button ? &button->gameObject() : element);
  if (button) {
    button->setPressed(true);
    pressed_ = Ref<Button>(button);
  }
}

void UiInput::release(Vec2 at) {
  Button* button = pressed_.get();
  pressed_.reset();
  if (!button) return;
  button->setPressed(false);
  if (buttonOf(elementAt(at)) == button) button->click();
}

void UiInput::sceneUnloading() {
  pressed_.reset();
  EventSystem::setSelectedGameObject(nullptr);
}

REGISTER_SYSTEM(UiInput);

}  // namespace platform::ui
