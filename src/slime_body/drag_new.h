#pragma once
// Lifts an object handed over by the scene (Alternate): the first dragged frame after the
// behaviour starts brings the object to the finger, and from then on, also after later
// hand-overs, only its height follows the finger, and only below 20 units.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class drag_new : public platform::Behaviour {
 public:
  bool isMouseDrag = false;
  platform::Ref<platform::GameObject> target;
  platform::Vec3 screenPosition;
  platform::Vec3 offset;
  bool firstRun = false;
  float prePosY = 0;

  static void describe(platform::TypeBuilder<drag_new>& t);
  void Alternate(platform::GameObject& obj);
  // The hand-over as a bound event gives it: the object by name.
  void AlternateNamed(const std::string& objectName);

  void start() override;
  void update() override;

 private:
  void dragTarget();
};
