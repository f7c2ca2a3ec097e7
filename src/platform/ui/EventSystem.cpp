#include "platform/ui/EventSystem.h"

#include "platform/rendering/LiveList.h"

namespace platform::ui {

namespace {
struct State {
  Ref<GameObject> selected;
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

GameObject* EventSystem::currentSelectedGameObject() { return state().selected.get(); }
void EventSystem::setSelectedGameObject(GameObject* object) { state().selected = Ref<GameObject>(object); }
bool EventSystem::isPointerOverGameObject() { return state().pointerOver; }
void EventSystem::setPointerOverGameObject(bool over) { state().pointerOver = over; }

void EventSystem::onEnable() { LiveList<EventSystem>::add(this); }
void EventSystem::onDisable() { LiveList<EventSystem>::remove(this); }

REGISTER_TYPE(EventSystem);

}  // namespace platform::ui
