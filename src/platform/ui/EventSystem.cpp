#include "platform/ui/EventSystem.h"

#include "platform/graphics/LiveList.h"
#include "platform/input/SelectedUiElement.h"

namespace platform::ui {

namespace {
struct State {
  bool pointerOver = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

EventSystem* EventSystem::current() {
  const auto& all = LiveList<EventSystem>::all();
  return all.empty() ? nullptr : all.front();
}

// The selection is kept where input readers that know nothing of the interface can see it too.
GameObject* EventSystem::currentSelectedGameObject() { return SelectedUiElement::get(); }
void EventSystem::setSelectedGameObject(GameObject* object) { SelectedUiElement::set(object); }
bool EventSystem::isPointerOverGameObject() { return state().pointerOver; }
void EventSystem::setPointerOverGameObject(bool over) { state().pointerOver = over; }

void EventSystem::onEnable() { LiveList<EventSystem>::add(this); }
void EventSystem::onDisable() { LiveList<EventSystem>::remove(this); }

REGISTER_TYPE(EventSystem);

}  // namespace platform::ui
