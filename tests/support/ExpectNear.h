#pragma once
// Component-wise closeness of two vectors, each axis reported on its own when it fails.

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace testing_support {

inline void expectNear(platform::Vec3 a, platform::Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace testing_support
