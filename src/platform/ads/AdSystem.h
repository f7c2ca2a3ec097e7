#pragma once
// Steps the ad overlay once a frame and clears it between runs.

#include "platform/core/System.h"

namespace platform {

class AdSystem : public System {
 public:
  explicit AdSystem(World&);
  ~AdSystem() override;
  void animate() override;
};

}  // namespace platform
