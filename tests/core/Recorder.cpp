/*
 * Writes a tag and moment such as "r:awake" into one journal shared by all recorders. It also
 * keeps a single surviving instance when singleton is set.
 */
#include "Recorder.h"

#include "platform/core/World.h"

using namespace platform;

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

Recorder* Recorder::instance = nullptr;

void Recorder::describe(TypeBuilder<Recorder>& t) {
  t.field("tag", &Recorder::tag)
      .field("partner", &Recorder::partner)
      .field("singleton", &Recorder::singleton)
      .op("Hello", &Recorder::Hello)
      .op("Count", &Recorder::Count);
}

void Recorder::awake() {
  journal().push_back(tag + ":awake");
  if (!singleton) return;
  // The usual one-instance rule: a second copy removes itself as it wakes.
  if (instance && instance != this) {
    // Returning before the assignment below leaves the first recorder as the instance and the
    // duplicate unmarked for keeping across loads.
    World::current().destroy(gameObject());
    return;
  }
  instance = this;
  gameObject().setKeepAcrossLoads(true);
}
void Recorder::onEnable() { journal().push_back(tag + ":enable"); }
void Recorder::start() { journal().push_back(tag + ":start"); }
void Recorder::update() {
  ++updates;
  // Later frames still count in updates, but leave the journal short.
  if (updates == 1) journal().push_back(tag + ":update");
}
void Recorder::fixedUpdate() {}
void Recorder::lateUpdate() {
  if (updates == 1) journal().push_back(tag + ":late");
}
void Recorder::onDisable() { journal().push_back(tag + ":disable"); }
void Recorder::onDestroy() {
  journal().push_back(tag + ":destroy");
  // A destroyed duplicate must not clear the pointer to the survivor.
  if (instance == this) instance = nullptr;
}
void Recorder::Hello() {
  ++received;
  journal().push_back(tag + ":hello");
}
void Recorder::Count(int n) { received += n; }

REGISTER_TYPE(Recorder);
