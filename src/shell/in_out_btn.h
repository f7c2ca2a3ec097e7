/*
 * A press shows or hides a group of objects and hands over to the partner button.
 */
#pragma once
// One half of a show/hide button pair.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class in_out_btn : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> btns;
  // The partner, activated by both operations.
  platform::Ref<platform::GameObject> btn;

  static void describe(platform::TypeBuilder<in_out_btn>& t);
  void out_btn();
  void int_btn();

 private:
  void show(bool buttons);
};
