#pragma once
// The field values of a freshly added component of every registered type, as scene data writes
// them: what the scene formatter leaves out of a file.

#include <string>

namespace platform {

class World;

class ComponentDefaults {
 public:
  // {"Type": {"field": value, ...}, ...}, fields in the order the type describes them.
  static std::string asJson(World& world);
};

}  // namespace platform
