#pragma once
// Pays a rope out or takes it in: sets the rest length of the rope on its own object or on the
// nearest parent that has one.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class Rope;

class RopeCursor : public Component {
 public:
  static void describe(TypeBuilder<RopeCursor>& t);

  Rope* rope() const;
  // A cursor with no rope does nothing, with one warning.
  void changeLength(float newLength);
  float length() const;

 private:
  bool warned_ = false;
};

}  // namespace platform
